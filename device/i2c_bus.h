#pragma once
// The host I²C bus behind a small interface: the real Linux i2c-dev device, or a
// simulated bus of chip models in tests. A transfer to an absent chip fails with -1.
#include <cstdint>
#include <memory>
#include <string>

namespace tarvik {

class I2cBus {
 public:
  virtual ~I2cBus() = default;
  // Opens the bus device; false when it cannot be opened (every transfer then fails).
  virtual bool Open(const std::string& device) = 0;
  virtual void Close() = 0;
  // Sets the 7-bit slave address of the following transfers.
  virtual void Select(uint8_t address) = 0;
  // One bus transaction each; number of bytes transferred, or -1.
  virtual int Write(const uint8_t* data, int count) = 0;
  virtual int Read(uint8_t* data, int count) = 0;
};

// A machine without an I²C bus: every transfer fails.
class NoI2cBus : public I2cBus {
 public:
  bool Open(const std::string&) override { return false; }
  void Close() override {}
  void Select(uint8_t) override {}
  int Write(const uint8_t*, int) override { return -1; }
  int Read(uint8_t*, int) override { return -1; }
};

// The bus the running program uses.
std::unique_ptr<I2cBus> MakeHostI2cBus();

}  // namespace tarvik
