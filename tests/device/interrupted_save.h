#pragma once
// A save cut off by a crash or a power cut: a child process saves over and over and is
// killed while its temporary file is in the directory.
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarvik::testing {

// While it lives, files this process writes may grow to `bytes` only, as on a full disk;
// the signal the limit raises is ignored, so the write fails with EFBIG instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int);
};

// The names in `dir` other than `keep`.
inline std::vector<std::string> OtherEntries(const std::filesystem::path& dir,
                                             const std::string& keep) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
  return names;
}

// Dates the file at `path` two minutes back, as if its save had been cut off that long
// ago: a left-over younger than a minute is not removed.
inline void Backdate(const std::filesystem::path& path) {
  using std::chrono::minutes;
  std::filesystem::last_write_time(path,
                                   std::filesystem::file_time_type::clock::now() - minutes(2));
}

// Backdates every file in `dir` other than `keep`.
inline void BackdateOthers(const std::filesystem::path& dir, const std::string& keep) {
  for (const std::string& name : OtherEntries(dir, keep)) Backdate(dir / name);
}

// Kills (SIGKILL) a child that runs `save` in a loop, at a moment when a file other than
// `target` is in `dir`: the child is stopped first and killed only if the file is still
// there, so the kill lands in the middle of a save. False when no such moment came.
inline bool KillDuringSave(const std::filesystem::path& dir, const std::string& target,
                           const std::function<void()>& save) {
  const pid_t child = ::fork();
  if (child == 0) {
    for (;;) save();
  }
  bool caught = false;
  for (int poll = 0; poll < 10'000'000 && !caught; ++poll) {
    if (OtherEntries(dir, target).empty()) {
      ::sched_yield();
      continue;
    }
    ::kill(child, SIGSTOP);
    int status = 0;
    ::waitpid(child, &status, WUNTRACED);
    caught = !OtherEntries(dir, target).empty();
    if (!caught) ::kill(child, SIGCONT);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return caught;
}

}  // namespace tarvik::testing
