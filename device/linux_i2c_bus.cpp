/*
 * Implements the host I²C bus over an i2c-dev device file. Open keeps the descriptor only if the
 * I2C_FUNCS query succeeds, and Select records whether the kernel accepted the address. Write and
 * Read pass bytes through only while both hold, and otherwise return -1.
 */
#include "device/linux_i2c_bus.h"

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tarvik {

std::unique_ptr<I2cBus> MakeHostI2cBus() {
  return std::make_unique<LinuxI2cBus>();
}

LinuxI2cBus::~LinuxI2cBus() {
  Close();
}

bool LinuxI2cBus::Open(const std::string& device) {
  Close();
  fd_ = ::open(device.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  unsigned long functions = 0;
  // Any file that opens but does not answer I2C_FUNCS is closed again, so fd_ is -1 and Open
  // returns false.
  if (fd_ >= 0 && ::ioctl(fd_, I2C_FUNCS, &functions) < 0) Close();
  return fd_ >= 0;
}

void LinuxI2cBus::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Clearing selected_ here means a reopened bus needs a fresh Select before any transfer.
  selected_ = false;
}

void LinuxI2cBus::Select(uint8_t address) {
  selected_ = fd_ >= 0 && ::ioctl(fd_, I2C_SLAVE, static_cast<unsigned long>(address)) >= 0;
}

int LinuxI2cBus::Write(const uint8_t* data, int count) {
  if (!Ready()) return -1;
  return static_cast<int>(::write(fd_, data, static_cast<size_t>(count)));
}

int LinuxI2cBus::Read(uint8_t* data, int count) {
  if (!Ready()) return -1;
  return static_cast<int>(::read(fd_, data, static_cast<size_t>(count)));
}

}  // namespace tarvik
