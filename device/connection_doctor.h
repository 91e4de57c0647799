#pragma once
// The connection doctor: the commonest reasons why a school's Linux machine cannot use
// a USB serial board lie outside the program. This finds them and explains each in
// German, with the command that fixes it. It reads the machine through a sysfs root and
// a proc root given as parameters (like port discovery), so tests build fake trees.
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace tarvik {

struct SystemRoots {
  std::string sys = "/sys";
  std::string proc = "/proc";
};

enum class ConnectionCause {
  kNoPermission,          // not in the device's serial group, or wrong permissions
  kPortBusy,              // another program holds the port
  kAdapterTakenByBrltty,  // the Braille display service took a USB serial adapter
};

struct Diagnosis {
  ConnectionCause cause;
  std::string text;  // German: what is wrong and how to fix it
};

// Why connecting to the device file `device` failed, when a known cause is found.
// `openError` is the errno of the failed open, 0 when the port opened but no board
// answered.
std::optional<Diagnosis> DiagnoseFailedConnect(const SystemRoots& roots, const std::string& device,
                                               int openError);

// A USB serial adapter of a known vendor that has no serial port because the Braille
// display service (brltty) has claimed it.
std::optional<Diagnosis> DiagnoseAdapterWithoutPort(const SystemRoots& roots);

// The doctor of one run of the program: each cause is explained once per port.
class ConnectionDoctor {
 public:
  explicit ConnectionDoctor(SystemRoots roots = {}) : roots_(std::move(roots)) {}

  // The explanation to show after a failed connect to `port` (device file `device`);
  // nothing when the cause is unknown or was explained for this port before.
  std::optional<std::string> AfterFailedConnect(const std::string& port, const std::string& device,
                                                int openError);
  // The hint for an empty port list; nothing when no cause is found.
  std::optional<std::string> ForEmptyPortList() const;

 private:
  SystemRoots roots_;
  std::set<std::pair<ConnectionCause, std::string>> explained_;
};

}  // namespace tarvik
