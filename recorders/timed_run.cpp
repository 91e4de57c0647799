/*
 * Keeps the state of one timed run: Start names the data file and clears the count, Stamp starts
 * the stopwatch at a run's first sample, and CountSample rereads the chosen time base's limits
 * before each end test.
 */
#include "recorders/timed_run.h"

#include <ctime>

#include "recorders/time_bases.h"

namespace tarvik {

std::string RunFileName(const char* prefix, bool continuous, std::time_t wallClock) {
  std::string name = prefix;
  if (continuous) {
    std::tm local{};
    localtime_r(&wallClock, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d%m%Y%H%M%S", &local);
    name += stamp;
  }
  return name + ".txt";
}

int TimedRun::Start(int timeBase, bool continuous) {
  startedAt_ = clock_.WallClock();
  file_ = RunFileName(filePrefix_, continuous, startedAt_);
  running_ = true;
  ++runs_;
  count_ = 0;
  TakeLimits(timeBase);
  // The duration spread evenly over the point limit, rounded down by integer division.
  return duration_ / maxPoints_;
}

uint32_t TimedRun::Stamp() {
  if (count_ == 0) started_ = clock_.MonotonicMs();
  return Elapsed();
}

bool TimedRun::CountSample(int timeBase) {
  TakeLimits(timeBase);
  if (count_ < maxPoints_ && Elapsed() < static_cast<uint32_t>(duration_)) {
    ++count_;
    return true;
  }
  return false;
}

void TimedRun::TakeLimits(int timeBase) {
  maxPoints_ = TimeBasePoints[timeBase];
  duration_ = TimeBaseDurations[timeBase];
}

}  // namespace tarvik
