#pragma once
// A recorder device with scripted readings on a FakeClock: each read takes the next
// scripted value (the last one repeats), -1 standing for a board that did not answer.
#include <deque>
#include <vector>

#include "recorders/recorder_device.h"
#include "tests/device/fake_clock.h"

namespace tarvik::testing {

class ScriptedDevice : public RecorderDevice {
 public:
  int ReadAnalog(int channel) override { return Next(channel == 1 ? a : b); }
  int ReadDigital() override { return Next(digital); }
  void WriteAnalog(uint8_t value) override { analogOut.push_back(value); }
  uint64_t MonotonicMs() const override { return clock.MonotonicMs(); }
  std::time_t WallClock() const override { return clock.WallClock(); }

  std::deque<int> a{0}, b{0}, digital{0};
  std::vector<int> analogOut;
  FakeClock clock;

 private:
  static int Next(std::deque<int>& script) {
    const int value = script.front();
    if (script.size() > 1) script.pop_front();
    return value;
  }
};

}  // namespace tarvik::testing
