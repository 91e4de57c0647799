#pragma once
// Reading the kernel's file systems (sysfs, proc) and device directories: listings and
// small files. A missing or unreadable directory or file reads as empty.
#include <cstddef>
#include <string>
#include <vector>

namespace tarvik {

// The most read of one file. The kernel's files of one value are far shorter; the cap
// keeps a strange tree (a test's, or something mounted where sysfs should be) from
// taking the program's memory.
inline constexpr std::size_t kMaxSystemFileBytes = 4096;

// The names in `dir` other than "." and "..", in the order the listing delivers them.
std::vector<std::string> DirectoryEntries(const std::string& dir);

// The first kMaxSystemFileBytes of the regular file at `path`; empty for anything else
// (a named pipe would block, a device never end).
std::string SmallFile(const std::string& path);

// The first line of SmallFile(path), without its line end.
std::string FirstLine(const std::string& path);

}  // namespace tarvik
