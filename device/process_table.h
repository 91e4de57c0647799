#pragma once
// Which programs hold a device, and whether a program runs: read from a proc file
// system whose root is a parameter, so tests can build a fake one.
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct ProcessInfo {
  int pid = 0;
  std::string name;  // as in <proc>/<pid>/comm
  bool operator==(const ProcessInfo&) const = default;
};

// The processes other than this one with a descriptor open on the file `path` leads to
// (for device files: the same device), in the order of `procRoot`'s listing. Processes
// whose descriptors this user may not read (another user's) cannot be seen.
std::vector<ProcessInfo> ProcessesHolding(const std::string& procRoot, const std::string& path);

// Every process with its name, in the order of `procRoot`'s listing. Names are
// readable for every user's processes.
std::vector<ProcessInfo> Processes(const std::string& procRoot);

// The command-line arguments of process `pid`, its program first, as far as the start
// of <proc>/<pid>/cmdline holds them (system_files.h); readable for every user's
// processes as well.
std::vector<std::string> ProcessArguments(const std::string& procRoot, int pid);

// Whether a process whose name begins with `name` runs.
bool ProcessRunning(const std::string& procRoot, std::string_view name);

}  // namespace tarvik
