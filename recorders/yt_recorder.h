#pragma once
// The Y-t recorder's samples and run logic: inputs A and B against time, with seven
// views (channel combinations) of the same raw samples.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device/board.h"
#include "recorders/plotter.h"
#include "recorders/timed_run.h"

namespace tarvik {

struct YtSample {
  int32_t A;  // input A as read, 0..255
  int32_t B;  // input B as read
  int32_t t;  // milliseconds since the run's first sample
};

// One entry of the channel list. The value axis runs from low·F^power to high·F^power,
// F being the full scale in volts (255 / counts per volt).
struct YtChannel {
  const char* item;
  int low;
  int high;
  int power;
  const char* captionY;
};

inline constexpr int kYtChannelCount = 7;
extern const std::array<YtChannel, kYtChannelCount> YtChannels;

// Channel 1 shows input B alone; channel 2 shows B beside A.
inline bool YtShowsB(int channel) {
  return channel == 1 || channel == 2;
}
// Every channel but "B-Eingang" draws the red combination curve.
inline bool YtShowsCombination(int channel) {
  return channel != 1;
}
// The red curve's value before the final division by counts per volt: differences,
// sums and the product are formed on the raw values; the product is divided once
// already, so that the chart shows volts times volts.
double YtCombination(int channel, int a, int b, double countsPerVolt);

// The latest values for the labels "A: ", "B: " and "R: " (R only when drawn).
struct YtReadout {
  double voltsA = 0;
  double voltsB = 0;
  std::optional<double> voltsR;
};

class YtRecorder {
 public:
  static constexpr int kCapacity = 1504;
  enum class Tick { Failed, Counted, RunEnded };

  explicit YtRecorder(Board& board);

  // Starts a run without samples; returns the sample interval in milliseconds.
  int Start(int timeBase, bool continuous) { return run_.Begin(timeBase, continuous); }
  // Takes, stores and draws one sample. A failed read stores nothing. After the last
  // sample of a run (point limit or elapsed time, by the time base chosen now) it
  // returns RunEnded; that sample is drawn but not counted.
  Tick Sample(int timeBase, int channel, bool continuous, double countsPerVolt, Plotter& plot,
              YtReadout& readout);
  // Draws every counted sample in the given view, at the current scale.
  void Repaint(int channel, double countsPerVolt, Plotter& plot) const;

  std::span<const YtSample> Samples() const { return {samples_.data(), Count()}; }
  size_t Count() const { return static_cast<size_t>(run_.Count()); }
  const std::string& File() const { return run_.File(); }

 private:
  void DrawSegment(const YtSample& p, const YtSample& s, int channel, double countsPerVolt,
                   Plotter& plot) const;
  void DriveRamp();

  Board& board_;
  TimedRun run_;
  std::vector<YtSample> samples_;  // sized once: a run never allocates
};

}  // namespace tarvik
