#pragma once
#include "device/clock.h"

namespace tarvik::testing {

// A clock that only moves when told to; sleeping advances it.
class FakeClock : public Clock {
 public:
  uint64_t MonotonicMs() const override { return ms; }
  void SleepMs(int delay) override { ms += delay; }
  std::time_t WallClock() const override { return wall; }

  uint64_t ms = 0;
  std::time_t wall = 0;
};

}  // namespace tarvik::testing
