#pragma once
// What a recorder run needs from the outside world: the inputs, the analog output for
// the continuous-mode ramp, and time. The program forwards to the device layer; tests
// script it.
#include <cstdint>
#include <ctime>

namespace tarvik {

class RecorderDevice {
 public:
  virtual ~RecorderDevice() = default;
  // -1 when the serial board did not answer (the device layer then fell back).
  virtual int ReadAnalog(int channel) = 0;
  virtual int ReadDigital() = 0;
  virtual void WriteAnalog(uint8_t value) = 0;
  virtual uint64_t MonotonicMs() const = 0;
  virtual std::time_t WallClock() const = 0;
};

}  // namespace tarvik
