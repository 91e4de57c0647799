#pragma once
// Stands in for the kernel's i2c-dev driver inside this test program: the device file
// kShimDevice opens onto a simulated bus of chip models, so the real bus code runs its
// own system calls (open, ioctl, read, write, close) against the chips. Every other
// file passes through to the C library untouched.
#include <cstdint>
#include <set>

#include "device/simulated_i2c_bus.h"

namespace tarvik::testing {

inline constexpr const char* kShimDevice = "/dev/i2c-shim";

struct I2cDevShim {
  SimulatedI2cBus bus;
  // Addresses a kernel driver has claimed: setting them as slave fails with EBUSY.
  std::set<unsigned long> claimed;
  // Every slave address the program asked for, in order.
  std::vector<unsigned long> slaveRequests;
  int openHandles = 0;
};

// The one shim of the process; Reset() before each test.
I2cDevShim& Shim();
void ResetShim();

}  // namespace tarvik::testing
