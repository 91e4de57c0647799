/*
 * Builds the serial-port list by walking the tty class directory. Entries without a driver are
 * dropped, legacy 8250 entries are probed through their device node, and rfcomm entries are
 * appended afterwards. SplitPortList undoes the comma join by toggling a quoted state at each
 * double quote.
 */
#include "device/port_discovery.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "device/system_files.h"

namespace tarvik {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsSymlink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string LinkTargetBaseName(const std::string& link) {
  char target[PATH_MAX];
  // readlink writes no terminating NUL, so the string is built from the returned length. On
  // failure the empty base name never equals "serial8250".
  ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  if (n < 0) return {};
  std::string t(target, static_cast<size_t>(n));
  size_t slash = t.rfind('/');
  return slash == std::string::npos ? t : t.substr(slash + 1);
}

// A legacy 8250 port node exists for every possible UART; only ports whose driver
// found a chip (port type other than 0) are real.
bool LegacyPortPresent(const std::string& device) {
  int fd = open(device.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  serial_struct info{};
  // A failing TIOCGSERIAL counts as present; only a successful query reporting type 0 drops the
  // port.
  bool present = !(ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type == 0);
  close(fd);
  return present;
}

std::string Quoted(const std::string& name) {
  // Example: the name a b becomes "a b" with quotes, and ttyUSB0 stays as it is.
  if (name.find_first_of(", \"") == std::string::npos) return name;
  return "\"" + name + "\"";
}

}  // namespace

std::string ListSerialPorts(const std::string& ttyClassDir, const std::string& devDir) {
  const std::vector<std::string> entries = DirectoryEntries(ttyClassDir);
  std::vector<std::string> names;
  for (const std::string& name : entries) {
    const std::string base = ttyClassDir + "/" + name + "/device";
    if (!IsDirectory(base + "/driver")) continue;
    if (IsSymlink(base) && LinkTargetBaseName(base + "/driver") == "serial8250" &&
        !LegacyPortPresent(devDir + "/" + name))
      continue;
    names.push_back(name);
  }
  // rfcomm names are added by their prefix alone, with no driver check, after all the others.
  for (const std::string& name : entries)
    if (name.rfind("rfcomm", 0) == 0) names.push_back(name);

  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ',';
    text += Quoted(name);
  }
  return text;
}

std::vector<std::string> SplitPortList(const std::string& text) {
  std::vector<std::string> names;
  std::string name;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      names.push_back(std::move(name));
      name.clear();
    } else {
      name += c;
    }
  }
  // Only the last name lacks a trailing comma, so it is pushed here. Empty text gives no names at
  // all, and "a," gives "a" followed by an empty name.
  if (!text.empty()) names.push_back(std::move(name));
  return names;
}

}  // namespace tarvik
