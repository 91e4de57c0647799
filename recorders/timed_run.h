#pragma once
// What a timed recorder run is, shared by the Y-t and the bit recorder: the data file
// name, the point limit and duration of the chosen time base, the stopwatch started by
// the first sample, the end test after each sample, whether a run is going on, and the
// fixed buffer of its samples.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "device/clock.h"
#include "recorders/chart_model.h"

namespace tarvik {

// "TY.txt", or in continuous mode "TY" + local DDMMYYYYhhnnss + ".txt", so every run of
// a long unattended recording keeps its own file.
std::string RunFileName(const char* prefix, bool continuous, std::time_t wallClock);

// How a sample tick went: a failed read stores nothing; the last sample of a run (point
// limit or elapsed time) is drawn but not counted.
enum class RecorderTick { Failed, Counted, RunEnded };

class TimedRun {
 public:
  TimedRun(Clock& clock, const char* filePrefix) : clock_(clock), filePrefix_(filePrefix) {}

  // Starts a run with no samples; returns the sample interval in milliseconds.
  int Start(int timeBase, bool continuous);
  // Ends the run; its samples stay.
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  // How many runs were started: a watcher that polls tells a new run from the old one by
  // it, even when the old one ended and the next began between two looks.
  uint64_t Runs() const { return runs_; }
  size_t Count() const { return static_cast<size_t>(count_); }
  int Duration() const { return duration_; }
  uint32_t Elapsed() const { return static_cast<uint32_t>(clock_.MonotonicMs() - started_); }
  const std::string& File() const { return file_; }
  // When the run was started, by the wall clock.
  std::time_t StartedAt() const { return startedAt_; }

 protected:
  // Time stamp of the sample being taken; the first sample of a run starts the stopwatch.
  uint32_t Stamp();
  // End test after a sample was stored, against the time base chosen now (the list
  // stays usable while running). Counts the sample and returns true while the run goes
  // on; returns false when the run is over, leaving the last sample uncounted.
  bool CountSample(int timeBase);

 private:
  void TakeLimits(int timeBase);

  Clock& clock_;
  const char* filePrefix_;
  std::string file_;
  bool running_ = false;
  uint64_t runs_ = 0;
  int count_ = 0;
  int maxPoints_ = 0;
  int duration_ = 0;
  uint64_t started_ = 0;
  std::time_t startedAt_ = 0;
};

// A timed run with its samples, each a record with the field `t` (milliseconds since
// the run's first sample). The buffers are sized once: neither a run nor a repaint
// allocates.
template <typename Sample>
class TimedRecorder : public TimedRun {
 public:
  static constexpr int kCapacity = 1504;
  using Tick = RecorderTick;

  // The counted samples, oldest first.
  std::span<const Sample> Samples() const { return {samples_.data(), Count()}; }

 protected:
  TimedRecorder(Clock& clock, const char* filePrefix)
      : TimedRun(clock, filePrefix), samples_(kCapacity) {
    trace_.reserve(2 * kCapacity);
  }

  // Stamps `sample` with the run's time and stores it after the counted samples.
  // Returns the sample before it, none for the first sample of a run.
  const Sample* Store(Sample& sample) {
    sample.t = static_cast<int32_t>(Stamp());
    const size_t index = Count();
    samples_[index] = sample;
    return index > 0 ? &samples_[index - 1] : nullptr;
  }
  // The end test after a stored sample.
  Tick EndTest(int timeBase) { return CountSample(timeBase) ? Tick::Counted : Tick::RunEnded; }

  // The points of the curve a repaint draws, two for each sample at the most.
  std::vector<PlotPoint> trace_;

 private:
  std::vector<Sample> samples_;
};

}  // namespace tarvik
