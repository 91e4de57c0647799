#pragma once
// The one seam through which the device layer and its users see time, so tests can
// set the clock instead of waiting for it.
#include <cstdint>
#include <ctime>

namespace tarvik {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds of a monotonic counter (never jumps with the wall clock).
  virtual uint64_t MonotonicMs() const = 0;
  // Blocks the calling thread for the given milliseconds.
  virtual void SleepMs(int ms) = 0;
  // Wall-clock time in seconds since the epoch (local time formatting is the caller's).
  virtual std::time_t WallClock() const = 0;
  // Waits until descriptor `fd` has something to read (or has hung up, so a read will
  // not block), at most `timeoutMs` of this clock's time; false when the time ran out.
  virtual bool WaitForInput(int fd, int timeoutMs) = 0;
};

class SystemClock : public Clock {
 public:
  uint64_t MonotonicMs() const override;
  void SleepMs(int ms) override;
  std::time_t WallClock() const override;
  bool WaitForInput(int fd, int timeoutMs) override;
};

// The clock the running program uses.
Clock& SystemTime();

}  // namespace tarvik
