#pragma once
// Reading a whole file that the user or a settings directory names, without ever hanging
// the window: only regular files are opened, and only so many bytes are read. What went
// wrong is told in the words of the user interface, for messages of the form
// "Die Datei ... kann nicht geladen werden: <reason>."
#include <cstddef>
#include <string>

namespace tarvik {

struct FileProblem {
  enum class Kind {
    None,
    System,       // a system call failed; `error` holds its errno
    NotRegular,   // a named pipe, device or socket: opening or reading it may never end
    TooLarge,     // more bytes than the caller's limit
    ForeignLink,  // a symbolic link that another user owns: not followed
  };
  Kind kind = Kind::None;
  int error = 0;

  static FileProblem System(int error) { return {Kind::System, error}; }
  explicit operator bool() const { return kind != Kind::None; }
};

// The reason, for example "Zugriff verweigert".
std::string FileProblemText(const FileProblem& problem);
// The message after a failed save: "Die Datei "<path>" kann nicht gespeichert werden:
// <reason>."
std::string SaveFailureText(const std::string& path, const std::string& reason);

// Owns an open file descriptor and closes it at the end of its scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();
  int get() const { return fd_; }
  // Closes now, so that a failing close (a full disk on some file systems) is seen.
  bool Close();

 private:
  int fd_;
};

// Reads the regular file at `path` (symbolic links followed) into `content`. Anything
// else is refused before it is opened: a named pipe blocks in open, /dev/zero never ends,
// and opening a serial port resets the board behind it. A file longer than `limit` gives
// TooLarge, with its first `limit` bytes in `content`.
FileProblem ReadRegularFile(const std::string& path, std::size_t limit, std::string& content);

}  // namespace tarvik
