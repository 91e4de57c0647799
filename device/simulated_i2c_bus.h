#pragma once
// An I²C bus of chip models in place of the host's bus: each chip answers at its own
// address, an address without a chip fails every transfer, and every transaction on
// the wire is recorded so that the exact bytes can be checked.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/i2c_bus.h"

namespace tarvik {

// One chip on the simulated bus. A transaction the chip does not take fails with -1,
// as a real transfer that is not acknowledged.
class I2cChip {
 public:
  virtual ~I2cChip() = default;
  virtual int Write(const uint8_t* data, int count) = 0;
  virtual int Read(uint8_t* data, int count) = 0;
};

// One transaction as it went over the wire.
struct I2cTransfer {
  uint8_t address = 0;
  bool read = false;
  std::vector<uint8_t> bytes;  // the bytes written, or the bytes received by a read
  int count = 0;               // bytes asked for (read) or given (write)
  int result = -1;             // what the transfer returned

  bool operator==(const I2cTransfer&) const = default;
};

class SimulatedI2cBus : public I2cBus {
 public:
  // Opening fails for the device name given here, as on a machine without that bus.
  void SetMissingDevice(std::string device) { missingDevice_ = std::move(device); }

  bool Open(const std::string& device) override;
  void Close() override;
  void Select(uint8_t address) override { selected_ = address; }
  int Write(const uint8_t* data, int count) override;
  int Read(uint8_t* data, int count) override;

  // Plugs a chip in (replacing any chip at that address) and returns it.
  template <class Chip, class... Args>
  Chip& Attach(uint8_t address, Args&&... args) {
    auto chip = std::make_unique<Chip>(std::forward<Args>(args)...);
    Chip& plugged = *chip;
    chips_[address] = std::move(chip);
    return plugged;
  }
  void Detach(uint8_t address) { chips_.erase(address); }

  bool IsOpen() const { return open_; }
  const std::string& Device() const { return device_; }
  std::optional<uint8_t> Selected() const { return selected_; }

  const std::vector<I2cTransfer>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // The bytes of each write to `address`, in order.
  std::vector<std::vector<uint8_t>> WritesTo(uint8_t address) const;

 private:
  I2cChip* SelectedChip() const;

  std::map<uint8_t, std::unique_ptr<I2cChip>> chips_;
  std::vector<I2cTransfer> log_;
  std::optional<uint8_t> selected_;
  std::string missingDevice_;
  std::string device_;
  bool open_ = false;
};

}  // namespace tarvik
