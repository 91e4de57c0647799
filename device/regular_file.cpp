/*
 * Reads small whole files into a string and turns failures into German user-interface reasons.
 * ReadRegularFile checks the file type by path before opening and again on the open descriptor,
 * then reads in 64 KiB pieces up to one byte past the limit. FileProblemText maps the result to
 * text, and SystemReason gives fixed texts for listed errno values and strerror's text for others.
 */
#include "device/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tarvik {
namespace {

std::string SystemReason(int error) {
  switch (error) {
    case ENOENT:
      return "Datei oder Verzeichnis nicht gefunden";
    case EACCES:
    case EPERM:
      return "Zugriff verweigert";
    case EISDIR:
      return "das ist ein Verzeichnis";
    case ENOTDIR:
      return "ein Teil des Pfades ist kein Verzeichnis";
    case ENOSPC:
      return "kein Speicherplatz mehr frei";
    case EFBIG:
      return "die Datei ist größer, als dieses Konto speichern darf";
    case EDQUOT:
      return "Speicherkontingent erschöpft";
    case EROFS:
      return "der Datenträger ist schreibgeschützt";
    case ENAMETOOLONG:
      return "der Dateiname ist zu lang";
    case EINVAL:  // a name with characters such as ':' on a USB stick or a Windows share
      return "der Dateiname ist auf diesem Datenträger nicht erlaubt";
    case EEXIST:
      return "eine Datei dieses Namens gibt es schon";
    case EBUSY:
      return "die Datei oder das Verzeichnis ist in Benutzung";
    case ELOOP:
      return "zu viele symbolische Verknüpfungen";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien";
    case ENOMEM:
      return "nicht genug Arbeitsspeicher";
    case EIO:
      return "Ein-/Ausgabefehler";
    case ESTALE:
      return "die Datei oder das Verzeichnis gibt es auf dem Server nicht mehr";
    case ETIMEDOUT:
      return "das Netzlaufwerk antwortet nicht";
    default:
      return std::strerror(error);
  }
}

}  // namespace

std::string FileProblemText(const FileProblem& problem) {
  switch (problem.kind) {
    case FileProblem::Kind::None:
      return {};
    case FileProblem::Kind::System:
      return SystemReason(problem.error);
    case FileProblem::Kind::NotRegular:
      return "das ist keine gewöhnliche Datei";
    case FileProblem::Kind::TooLarge:
      return "die Datei ist zu groß";
    case FileProblem::Kind::ForeignLink:
      return "das ist eine symbolische Verknüpfung eines anderen Benutzers";
  }
  // Reached only with a kind value outside the enumeration; it keeps every path returning a
  // string.
  return {};
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

std::string SaveFailureText(const std::string& path, const std::string& reason) {
  return "Die Datei \"" + path + "\" kann nicht gespeichert werden: " + reason + ".";
}

bool FileDescriptor::Close() {
  // fd_ is cleared before closing, so the destructor never closes the number a second time,
  // whatever close returns.
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

FileProblem ReadRegularFile(const std::string& path, std::size_t limit, std::string& content) {
  content.clear();
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return FileProblem::System(errno);
  // A directory is reported through the errno text for EISDIR rather than as NotRegular.
  if (S_ISDIR(info.st_mode)) return FileProblem::System(EISDIR);
  if (!S_ISREG(info.st_mode)) return {FileProblem::Kind::NotRegular};

  // Non-blocking, and checked again once open, in case a pipe took the name meanwhile.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return FileProblem::System(errno);
  if (::fstat(file.get(), &info) != 0) return FileProblem::System(errno);
  if (!S_ISREG(info.st_mode)) return {FileProblem::Kind::NotRegular};

  char buffer[65536];
  // Reading one byte more than the limit is what tells an over-long file apart from one of exactly
  // limit bytes. Example: with limit 10, an 11-byte file fills content to 11, the loop ends, and
  // resize cuts it to 10 with TooLarge. A 10-byte file instead reads 10 bytes, then 0, and returns
  // None.
  while (content.size() <= limit) {
    const ssize_t got =
        ::read(file.get(), buffer, std::min(sizeof buffer, limit + 1 - content.size()));
    if (got == 0) return {};
    if (got < 0) {
      // A signal interrupting read is not a file problem, so the loop tries again.
      if (errno == EINTR) continue;
      return FileProblem::System(errno);
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  content.resize(limit);
  return {FileProblem::Kind::TooLarge};
}

}  // namespace tarvik
