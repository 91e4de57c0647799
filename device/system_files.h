#pragma once
// Reading the kernel's file systems (sysfs, proc) and device directories: listings and
// one-line files. A missing or unreadable directory or file reads as empty.
#include <string>
#include <vector>

namespace tarvik {

// The names in `dir` other than "." and "..", in the order the listing delivers them.
std::vector<std::string> DirectoryEntries(const std::string& dir);

// The first line of the file at `path`, without its line end.
std::string FirstLine(const std::string& path);

}  // namespace tarvik
