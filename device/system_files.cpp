/*
 * Reads sysfs, proc and device directories through opendir and ReadRegularFile, turning every
 * failure into an empty result.
 */
#include "device/system_files.h"

#include <dirent.h>

#include <algorithm>

#include "device/regular_file.h"

namespace tarvik {

std::vector<std::string> DirectoryEntries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(d);
  return names;
}

std::string SmallFile(const std::string& path) {
  std::string content;
  const FileProblem problem = ReadRegularFile(path, kMaxSystemFileBytes, content);
  // Only TooLarge keeps the content read so far; any other problem gives an empty string.
  if (problem && problem.kind != FileProblem::Kind::TooLarge) return {};
  return content;
}

std::string FirstLine(const std::string& path) {
  std::string content = SmallFile(path);
  // Without a line end find returns npos and the min keeps everything; "42\n" becomes "42".
  content.resize(std::min(content.find('\n'), content.size()));
  return content;
}

}  // namespace tarvik
