#pragma once
// A machine's /sys and /proc in a temporary directory, for the connection doctor: USB
// devices with their vendor and port, processes with their name, open files and
// command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "device/connection_doctor.h"

namespace tarvik::testing {

class FakeSystem {
 public:
  explicit FakeSystem(const std::string& name)
      : root(std::filesystem::path(::testing::TempDir()) /
             (name + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sys/bus/usb/devices");
    std::filesystem::create_directories(root / "proc");
    roots = {(root / "sys").string(), (root / "proc").string()};
  }
  ~FakeSystem() { std::filesystem::remove_all(root); }
  FakeSystem(const FakeSystem&) = delete;
  FakeSystem& operator=(const FakeSystem&) = delete;

  // A USB device with its first interface, and a port below it when `port` is given
  // ("ttyUSB0", or "tty/ttyACM0" as cdc_acm has it).
  void AddUsbDevice(const std::string& name, const std::string& vendor,
                    std::optional<std::string> port) {
    const std::filesystem::path device = root / "sys/bus/usb/devices" / name;
    std::filesystem::create_directories(device / (name + ":1.0"));
    std::ofstream(device / "idVendor") << vendor << "\n";
    if (port) std::filesystem::create_directories(device / (name + ":1.0") / *port);
  }
  void RemoveUsbDevice(const std::string& name) {
    std::filesystem::remove_all(root / "sys/bus/usb/devices" / name);
  }
  // A process; `holds` is a file it has open, `arguments` its command line.
  void AddProcess(int pid, const std::string& name, std::optional<std::filesystem::path> holds = {},
                  const std::vector<std::string>& arguments = {}) {
    const std::filesystem::path process = root / "proc" / std::to_string(pid);
    std::filesystem::create_directories(process / "fd");
    std::ofstream(process / "comm") << name << "\n";
    std::ofstream cmdline(process / "cmdline");
    for (const std::string& argument : arguments) cmdline << argument << '\0';
    std::filesystem::create_symlink("/dev/null", process / "fd/0");
    if (holds) std::filesystem::create_symlink(*holds, process / "fd/5");
  }
  void RemoveProcess(int pid) { std::filesystem::remove_all(root / "proc" / std::to_string(pid)); }

  const std::filesystem::path root;
  SystemRoots roots;
};

}  // namespace tarvik::testing
