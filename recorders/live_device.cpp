/*
 * Routes each recorder device call to the device a test installed through UseRecorderDevice, or
 * otherwise to the process's device layer.
 */
#include "recorders/live_device.h"

namespace tarvik {
namespace {

// Shared by every LiveDevice; never deleted here, so the installed device must outlive its use.
RecorderDevice* scripted = nullptr;

}  // namespace

void UseRecorderDevice(RecorderDevice* device) {
  scripted = device;
}

int LiveDevice::ReadAnalog(int channel) {
  return scripted ? scripted->ReadAnalog(channel) : Devices().ReadAnalog(channel);
}

int LiveDevice::ReadDigital() {
  return scripted ? scripted->ReadDigital() : Devices().ReadDigital();
}

void LiveDevice::WriteAnalog(uint8_t value) {
  if (scripted)
    scripted->WriteAnalog(value);
  else
    Devices().WriteAnalog(value);
}

uint64_t LiveDevice::MonotonicMs() const {
  // Time comes from the device layer's clock unless a test scripts it.
  return scripted ? scripted->MonotonicMs() : Devices().clock().MonotonicMs();
}

std::time_t LiveDevice::WallClock() const {
  return scripted ? scripted->WallClock() : Devices().clock().WallClock();
}

}  // namespace tarvik
