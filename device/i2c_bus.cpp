/*
 * Supplies the running program's host bus: NoI2cBus, whose every transfer fails.
 */
#include "device/i2c_bus.h"

namespace tarvik {

std::unique_ptr<I2cBus> MakeHostI2cBus() {
  return std::make_unique<NoI2cBus>();
}

}  // namespace tarvik
