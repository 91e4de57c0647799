#include "device/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <random>
#include <vector>

namespace tarvik {
namespace {

// The six characters after the mark are a letter and a digit in turn ("a1B2c3"): a shape
// no word has, so that a user's ".Referat.odt.tarvik-backup" is never taken for ours.
constexpr std::string_view kSuffixAlphabets[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
    "0123456789",
};
constexpr std::size_t kSuffixLength = 6;
// A left-over is removed only once it has not changed for this long. Where locks hold on
// one computer only (some network shares), a save running on another is younger.
constexpr time_t kLeftOverSeconds = 60;
// Long target names are cut in the temporary name, which must stay within NAME_MAX.
constexpr std::size_t kLongestNamePart = 200;

// Where the contents go: a directory, a name in it, and the mode and group of the file
// replaced.
struct Target {
  std::string directory;
  std::string name;
  bool exists = false;
  mode_t mode = 0;
  gid_t group = 0;
};

FileProblem FindTarget(const std::string& path, Target& target) {
  std::string real = path;
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      if (info.st_uid != ::geteuid()) return {FileProblem::Kind::ForeignLink};
      char resolved[PATH_MAX];
      if (!::realpath(path.c_str(), resolved) || ::stat(resolved, &info) != 0)
        return FileProblem::System(errno);
      real = resolved;
    }
    if (S_ISDIR(info.st_mode)) return FileProblem::System(EISDIR);
    if (!S_ISREG(info.st_mode)) return {FileProblem::Kind::NotRegular};
    target.exists = true;
    target.mode = info.st_mode & 0777;
    target.group = info.st_gid;
  } else if (errno != ENOENT) {
    return FileProblem::System(errno);
  }
  const std::size_t slash = real.rfind('/');
  target.directory = slash == std::string::npos ? "." : slash == 0 ? "/" : real.substr(0, slash);
  target.name = slash == std::string::npos ? real : real.substr(slash + 1);
  return {};
}

std::string_view SuffixAlphabet(std::size_t position) {
  return kSuffixAlphabets[position % std::size(kSuffixAlphabets)];
}

// True for the names TemporaryName makes: ".", a name, the mark and a suffix of its shape.
bool IsTemporaryName(std::string_view name) {
  const std::size_t tail = kTemporaryMark.size() + kSuffixLength;
  if (name.size() <= tail + 1 || name.front() != '.') return false;
  const std::string_view suffix = name.substr(name.size() - kSuffixLength);
  for (std::size_t i = 0; i < kSuffixLength; ++i)
    if (SuffixAlphabet(i).find(suffix[i]) == std::string_view::npos) return false;
  return name.substr(name.size() - tail, kTemporaryMark.size()) == kTemporaryMark;
}

// True while `name` in `dir` is still the file open as `info` (not removed or replaced).
bool StillNamed(int dir, const std::string& name, const struct stat& info) {
  struct stat now;
  return ::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
         now.st_dev == info.st_dev && now.st_ino == info.st_ino;
}

bool IsOwnRegularFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

bool IsOld(const struct stat& info) {
  return info.st_mtime < ::time(nullptr) - kLeftOverSeconds;
}

// Opens a left-over for the lock test: for writing, as an exclusive lock on NFS needs
// (open for reading only, every left-over there would look locked). One the saver may not
// write, left by a save over a read-only file, is opened for reading, which does for the
// lock on local file systems.
int OpenForLockTest(int dir, const std::string& name) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const int fd = ::openat(dir, name.c_str(), O_WRONLY | kFlags);
  return fd >= 0 || errno != EACCES ? fd : ::openat(dir, name.c_str(), O_RDONLY | kFlags);
}

// A temporary file that a killed save left: ours by name and owner, unchanged for a minute
// and unlocked. Nothing but a regular file of ours is opened at all.
void RemoveIfLeftOver(int dir, const std::string& name) {
  struct stat info;
  if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !IsOwnRegularFile(info) ||
      !IsOld(info))
    return;
  FileDescriptor file(OpenForLockTest(dir, name));
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !IsOwnRegularFile(info)) return;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;  // a running save holds it
  if (StillNamed(dir, name, info)) ::unlinkat(dir, name.c_str(), 0);
}

void RemoveLeftOvers(int dir) {
  const int copy = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
  DIR* listing = copy < 0 ? nullptr : ::fdopendir(copy);
  if (!listing) {
    if (copy >= 0) ::close(copy);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing))
    if (IsTemporaryName(entry->d_name)) names.emplace_back(entry->d_name);
  ::closedir(listing);
  for (const std::string& name : names) RemoveIfLeftOver(dir, name);
}

std::string RandomSuffix() {
  std::random_device source;
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) {
    const std::string_view alphabet = SuffixAlphabet(i);
    suffix += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(source)];
  }
  return suffix;
}

std::string TemporaryName(const std::string& targetName) {
  std::string name(1, '.');
  name.append(targetName, 0, kLongestNamePart);
  name += kTemporaryMark;
  name += RandomSuffix();
  return name;
}

// Creates and locks a new temporary file for `target`; -1 with errno set when none can
// be made. It is locked before any other save can take it for a left-over; one that got
// to it first has removed it, and another name is tried.
int CreateTemporary(int dir, const Target& target, std::string& temporary) {
  const mode_t mode = target.exists ? 0600 : 0666;  // a new file: the umask decides
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(target.name);
    const int fd = ::openat(dir, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    struct stat info;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // Without locks on this file system no save removes another's temporary file.
      if (errno != EWOULDBLOCK) return fd;
    } else if (::fstat(fd, &info) == 0 && StillNamed(dir, temporary, info)) {
      return fd;
    }
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Gives the new file the mode of the file it replaces, and its group where the saver may
// (see the header).
bool TakeOver(int fd, const Target& target) {
  // Refused where the saver is no member of the group: the file keeps the saver's group.
  [[maybe_unused]] const int refused = ::fchown(fd, static_cast<uid_t>(-1), target.group);
  return ::fchmod(fd, target.mode) == 0;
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

}  // namespace

FileProblem ReplaceFile(const std::string& path, std::string_view contents) {
  Target target;
  if (const FileProblem problem = FindTarget(path, target)) return problem;
  // The directory is opened only as a path for creating and renaming in it; listing and
  // syncing it need it open for reading, which a hand-in folder (writable, not listable)
  // refuses. A save there does without both.
  FileDescriptor dir(::open(target.directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return FileProblem::System(errno);
  FileDescriptor listable(::openat(dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (listable.get() >= 0) RemoveLeftOvers(listable.get());

  std::string temporary;
  FileDescriptor file(CreateTemporary(dir.get(), target, temporary));
  if (file.get() < 0) return FileProblem::System(errno);
  // The file stays open, and so locked, until it has its final name; its close needs no
  // check, as the fsync has already reported any failed write.
  const bool replaced =
      WriteAll(file.get(), contents) && (!target.exists || TakeOver(file.get(), target)) &&
      ::fsync(file.get()) == 0 &&
      ::renameat(dir.get(), temporary.c_str(), dir.get(), target.name.c_str()) == 0;
  if (!replaced) {
    const int error = errno;
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    return FileProblem::System(error);
  }
  // Makes the new name itself survive a power cut. Some file systems cannot sync a
  // directory; the contents are safe on the disk either way.
  if (listable.get() >= 0) ::fsync(listable.get());
  return {};
}

void LetFileSizeLimitFailWrites() {
  ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace tarvik
