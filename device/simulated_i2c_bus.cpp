/*
 * Hands each transfer of the simulated bus to the chip model at the selected address and appends
 * it to the log, which WritesTo filters by address. Open and Close share the open flag with every
 * transfer, and Close also forgets the selection, so after reopening each transfer fails until
 * Select is called again.
 */
#include "device/simulated_i2c_bus.h"

namespace tarvik {

bool SimulatedI2cBus::Open(const std::string& device) {
  device_ = device;
  open_ = device != missingDevice_;
  return open_;
}

void SimulatedI2cBus::Close() {
  open_ = false;
  selected_.reset();
}

I2cChip* SimulatedI2cBus::SelectedChip() const {
  if (!selected_) return nullptr;
  auto found = chips_.find(*selected_);
  return found == chips_.end() ? nullptr : found->second.get();
}

// Nothing reaches the wire while the bus is closed or before an address was set.
int SimulatedI2cBus::Write(const uint8_t* data, int count) {
  if (!open_ || !selected_) return -1;
  I2cChip* chip = SelectedChip();
  const int result = chip ? chip->Write(data, count) : -1;
  // A write to an address without a chip is still logged, with result -1, like an unacknowledged
  // transfer on the wire.
  log_.push_back({*selected_, false, std::vector<uint8_t>(data, data + count), count, result});
  return result;
}

int SimulatedI2cBus::Read(uint8_t* data, int count) {
  if (!open_ || !selected_) return -1;
  I2cChip* chip = SelectedChip();
  const int result = chip ? chip->Read(data, count) : -1;
  // Only the bytes the chip returned are logged; a failed read logs none but keeps the count asked
  // for.
  std::vector<uint8_t> received(data, data + (result > 0 ? result : 0));
  log_.push_back({*selected_, true, std::move(received), count, result});
  return result;
}

std::vector<std::vector<uint8_t>> SimulatedI2cBus::WritesTo(uint8_t address) const {
  std::vector<std::vector<uint8_t>> writes;
  for (const I2cTransfer& t : log_)
    if (t.address == address && !t.read) writes.push_back(t.bytes);
  return writes;
}

}  // namespace tarvik
