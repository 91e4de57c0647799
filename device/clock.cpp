#include "device/clock.h"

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

Clock& SystemTime() {
  static SystemClock clock;
  return clock;
}

}  // namespace tarvik
