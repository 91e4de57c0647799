/*
 * Answers process questions from a proc-style tree under a given root. Numeric entry names are
 * process ids, <pid>/comm gives the name, <pid>/fd the open descriptors and <pid>/cmdline the
 * arguments. ProcessesHolding stats the target once and compares it with each descriptor of each
 * other process. Processes and ProcessRunning list names.
 */
#include "device/process_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "device/system_files.h"

namespace tarvik {
namespace {

// The process ids among the entries of the proc root.
std::vector<int> ProcessIds(const std::string& procRoot) {
  std::vector<int> pids;
  for (const std::string& name : DirectoryEntries(procRoot)) {
    int pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // Both checks are needed: from_chars stops at the first non-digit, so "12abc" parses 12 but
    // leaves characters over and is skipped, while "self" fails outright.
    if (error == std::errc() && end == name.data() + name.size()) pids.push_back(pid);
  }
  return pids;
}

std::string ProcessName(const std::string& procRoot, int pid) {
  return FirstLine(procRoot + "/" + std::to_string(pid) + "/comm");
}

// Two names for one file: the same device for device files, else the same inode.
bool SameFile(const struct stat& a, const struct stat& b) {
  // For character devices st_rdev names the device itself, whichever node or file system was used
  // to open it.
  if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode)) return a.st_rdev == b.st_rdev;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool HoldsFile(const std::string& fdDir, const struct stat& file) {
  for (const std::string& fd : DirectoryEntries(fdDir)) {
    struct stat open;
    // stat follows each descriptor link to the file it is open on. A descriptor that has closed or
    // cannot be read fails stat and is skipped.
    if (stat((fdDir + "/" + fd).c_str(), &open) == 0 && SameFile(open, file)) return true;
  }
  return false;
}

}  // namespace

std::vector<ProcessInfo> ProcessesHolding(const std::string& procRoot, const std::string& path) {
  std::vector<ProcessInfo> holders;
  struct stat file;
  if (stat(path.c_str(), &file) != 0) return holders;
  for (const int pid : ProcessIds(procRoot)) {
    // This process is left out, so its own descriptor on the file is never reported.
    if (pid == getpid()) continue;
    if (HoldsFile(procRoot + "/" + std::to_string(pid) + "/fd", file))
      holders.push_back({pid, ProcessName(procRoot, pid)});
  }
  return holders;
}

std::vector<ProcessInfo> Processes(const std::string& procRoot) {
  std::vector<ProcessInfo> processes;
  for (const int pid : ProcessIds(procRoot)) processes.push_back({pid, ProcessName(procRoot, pid)});
  return processes;
}

// The arguments are separated, and ended, by NUL characters.
std::vector<std::string> ProcessArguments(const std::string& procRoot, int pid) {
  std::vector<std::string> arguments;
  const std::string cmdline = SmallFile(procRoot + "/" + std::to_string(pid) + "/cmdline");
  std::string_view rest = cmdline;
  while (!rest.empty()) {
    // find gives npos when the last argument has no terminating NUL, so min keeps end within the
    // text. Example: "ab\0c" gives "ab", then "c", and then rest is empty.
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    arguments.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return arguments;
}

bool ProcessRunning(const std::string& procRoot, std::string_view name) {
  for (const ProcessInfo& process : Processes(procRoot))
    if (process.name.starts_with(name)) return true;
  return false;
}

}  // namespace tarvik
