#pragma once
// The recorders' view of the process's device layer: inputs, analog output and clock.
#include "device/device_layer.h"
#include "recorders/recorder_device.h"

namespace tarvik {

// Forwards every call to Devices(), or to the device a test put in place.
class LiveDevice : public RecorderDevice {
 public:
  int ReadAnalog(int channel) override;
  int ReadDigital() override;
  void WriteAnalog(uint8_t value) override;
  uint64_t MonotonicMs() const override;
  std::time_t WallClock() const override;
};

// Lets tests script what the recorders read; nullptr returns them to the device layer.
void UseRecorderDevice(RecorderDevice* device);

}  // namespace tarvik
