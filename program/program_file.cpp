#include "program/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tarvik {

namespace {

// Written the same into every file; the loader never reads the values back.
constexpr const char* kHeader[] = {
    "[RuVi]",  "Datei=",       "Datum=",       "Klasse=", "Info=",
    "Delay=0", "Version=1.10", "Autor=Tarvik", "Line=10",
};
constexpr std::string_view kFirstLine = "PROGRAMM";
constexpr std::string_view kLastLine = "ENDE.";

// The reason a file operation failed, in the words of the user interface.
std::string Reason(int error) {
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
    case EDQUOT:
      return "Speicherkontingent erschöpft";
    case EROFS:
      return "das Dateisystem ist schreibgeschützt";
    case ENAMETOOLONG:
      return "der Dateiname ist zu lang";
    case EIO:
      return "Ein-/Ausgabefehler";
    default:
      return std::strerror(error);
  }
}

std::string LoadFailure(const std::string& path, const std::string& reason) {
  return "Die Datei \"" + path + "\" kann nicht geladen werden: " + reason + ".";
}

std::string SaveFailure(const std::string& path, const std::string& reason) {
  return "Die Datei \"" + path + "\" kann nicht gespeichert werden: " + reason + ".";
}

ProgramFileRead Failed(std::string message) {
  ProgramFileRead result;
  result.message = std::move(message);
  return result;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now so that a failing close (a full disk on some file systems) is seen.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Reads at most `limit` bytes; false with errno set on a read error.
bool ReadUpTo(int fd, std::size_t limit, std::string& content) {
  char buffer[65536];
  while (content.size() < limit) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - content.size()));
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t done = ::write(fd, data.data(), data.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

// The program: everything from the line "PROGRAMM" on. A file cut off before its
// "ENDE." gets that frame line back, so the list always keeps both frame lines.
bool TakeProgram(ProgramLines& lines) {
  auto first = lines.begin();
  while (first != lines.end() && *first != kFirstLine) ++first;
  if (first == lines.end()) return false;
  lines.erase(lines.begin(), first);
  bool hasEnd = false;
  for (const std::string& line : lines) hasEnd = hasEnd || line == kLastLine;
  if (!hasEnd) lines.emplace_back(kLastLine);
  return true;
}

// A save over a symbolic link replaces the file it points to, not the link.
std::string SaveTarget(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// The new file keeps the permissions of the one it replaces; a new name gets the usual
// permissions of a newly created file.
mode_t SaveMode(const std::string& target) {
  struct stat info;
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A hidden name in the target's directory, so the final rename never crosses file systems.
std::string TemporaryTemplate(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, nameStart) + "." + target.substr(nameStart) + ".XXXXXX";
}

}  // namespace

std::string ProgramFileText(const ProgramLines& lines) {
  std::string text;
  for (const char* line : kHeader) (text += line) += '\n';
  for (const std::string& line : lines) (text += line) += '\n';
  return text;
}

ProgramLines SplitLines(std::string_view text) {
  ProgramLines lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool IsProgramFileStart(std::string_view firstLine) {
  return firstLine.starts_with("[Ru") || firstLine.starts_with("[Do");
}

ProgramFileRead ReadProgramFile(const std::string& path) {
  // Non-blocking, so that a named pipe cannot stall the window before it is refused.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return Failed(LoadFailure(path, Reason(errno)));
  struct stat info;
  if (::fstat(file.get(), &info) != 0) return Failed(LoadFailure(path, Reason(errno)));
  if (S_ISDIR(info.st_mode)) return Failed(LoadFailure(path, Reason(EISDIR)));
  if (!S_ISREG(info.st_mode)) return Failed(LoadFailure(path, "das ist keine gewöhnliche Datei"));

  std::string content;
  if (!ReadUpTo(file.get(), kMaxProgramFileBytes + 1, content))
    return Failed(LoadFailure(path, Reason(errno)));
  if (!IsProgramFileStart(content)) return {ProgramFileRead::Status::NotAProgram, {}, {}};
  if (content.size() > kMaxProgramFileBytes)
    return Failed(LoadFailure(path, "sie ist zu groß für ein Programm"));

  ProgramLines lines = SplitLines(content);
  if (lines.size() > kMaxProgramFileLines)
    return Failed(LoadFailure(path, "sie hat zu viele Zeilen für ein Programm"));
  if (!TakeProgram(lines))
    return Failed(LoadFailure(path, "sie enthält kein Programm (keine Zeile \"PROGRAMM\")"));
  return {ProgramFileRead::Status::Loaded, std::move(lines), {}};
}

std::string WriteProgramFile(const std::string& path, const ProgramLines& lines) {
  const std::string target = SaveTarget(path);
  const mode_t mode = SaveMode(target);
  std::string temporary = TemporaryTemplate(target);
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return SaveFailure(path, Reason(errno));

  const bool written = WriteAll(file.get(), ProgramFileText(lines)) &&
                       ::fchmod(file.get(), mode) == 0 && ::fsync(file.get()) == 0 &&
                       file.Close() && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (written) return {};
  const int error = errno;
  ::unlink(temporary.c_str());
  return SaveFailure(path, Reason(error));
}

}  // namespace tarvik
