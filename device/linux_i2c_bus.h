#pragma once
// The host's I²C bus through the Linux i2c-dev interface: one device file, the slave
// address set by ioctl, each read or write one bus transaction.
#include <string>

#include "device/i2c_bus.h"

namespace tarvik {

class LinuxI2cBus : public I2cBus {
 public:
  LinuxI2cBus() = default;
  ~LinuxI2cBus() override;
  LinuxI2cBus(const LinuxI2cBus&) = delete;
  LinuxI2cBus& operator=(const LinuxI2cBus&) = delete;

  // Only an i2c-dev adapter counts as a bus: a missing file, a regular file or any
  // other device leaves the bus closed, so no byte ever lands in the wrong place.
  bool Open(const std::string& device) override;
  void Close() override;
  void Select(uint8_t address) override;
  int Write(const uint8_t* data, int count) override;
  int Read(uint8_t* data, int count) override;

 private:
  bool Ready() const { return fd_ >= 0 && selected_; }

  int fd_ = -1;
  // The kernel refuses an address claimed by a driver and keeps the previous one;
  // transfers must then fail instead of reaching the previous chip.
  bool selected_ = false;
};

}  // namespace tarvik
