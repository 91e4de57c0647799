/*
 * Implements the program's clock over the standard library: steady_clock milliseconds, thread
 * sleeps, time() for the wall clock, and a poll wait held to one deadline; SystemTime hands out a
 * single shared instance.
 */
#include "device/clock.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace tarvik {

uint64_t SystemClock::MonotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::time_t SystemClock::WallClock() const {
  return std::time(nullptr);
}

// A signal that interrupts the wait does not shorten it.
bool SystemClock::WaitForInput(int fd, int timeoutMs) {
  // The deadline is fixed once, so a retry after EINTR polls only for the time still left; a
  // negative timeout becomes 0, one check that does not block.
  const uint64_t deadline = MonotonicMs() + static_cast<uint64_t>(std::max(timeoutMs, 0));
  for (;;) {
    const uint64_t now = MonotonicMs();
    pollfd wait{fd, POLLIN, 0};
    const int ready = poll(&wait, 1, now < deadline ? static_cast<int>(deadline - now) : 0);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

Clock& SystemTime() {
  static SystemClock clock;
  return clock;
}

}  // namespace tarvik
