#pragma once
// The bookkeeping one timed recorder run shares between the Y-t and the bit recorder:
// the data file name, the point limit and duration of the chosen time base, the
// stopwatch started by the first sample and the end test after each sample.
#include <cstdint>
#include <string>

#include "device/clock.h"

namespace tarvik {

// "TY.txt", or in continuous mode "TY" + local DDMMYYYYhhnnss + ".txt", so every run of
// a long unattended recording keeps its own file.
std::string RunFileName(const char* prefix, bool continuous, std::time_t wallClock);

class TimedRun {
 public:
  TimedRun(Clock& clock, const char* filePrefix) : clock_(clock), filePrefix_(filePrefix) {}

  // Starts a run with no samples; returns the sample interval in milliseconds.
  int Begin(int timeBase, bool continuous);
  // Time stamp of the sample being taken; the first sample of a run starts the stopwatch.
  uint32_t Stamp();
  uint32_t Elapsed() const { return static_cast<uint32_t>(clock_.MonotonicMs() - started_); }
  // End test after a sample was stored, against the time base chosen now (the list
  // stays usable while running). Counts the sample and returns true while the run goes
  // on; returns false when the run is over, leaving the last sample uncounted.
  bool CountSample(int timeBase);

  int Count() const { return count_; }
  int Duration() const { return duration_; }
  const std::string& File() const { return file_; }

 private:
  void TakeLimits(int timeBase);

  Clock& clock_;
  const char* filePrefix_;
  std::string file_;
  int count_ = 0;
  int maxPoints_ = 0;
  int duration_ = 0;
  uint64_t started_ = 0;
};

}  // namespace tarvik
