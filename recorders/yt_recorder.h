#pragma once
// The Y-t recorder's samples and run logic: inputs A and B against time, with seven
// views (channel combinations) of the same raw samples.
#include <array>
#include <cstdint>
#include <optional>

#include "device/board.h"
#include "recorders/combination.h"
#include "recorders/plotter.h"
#include "recorders/timed_run.h"

namespace tarvik {

struct YtSample {
  int32_t A;  // input A as read, 0..255
  int32_t B;  // input B as read
  int32_t t;  // milliseconds since the run's first sample
};

// One entry of the channel list: the red curve's combination (for the product, whose
// values are volts times volts, power 2) and the value axis, which runs over the
// combination's span of F^power, F being the full scale in volts (255 / counts per volt).
struct YtChannel {
  const char* item;
  Combination curve;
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

class YtRecorder : public TimedRecorder<YtSample> {
 public:
  explicit YtRecorder(Board& board) : TimedRecorder(board.clock(), "TY"), board_(board) {}

  // Takes, stores and draws one sample; Start begins the run.
  Tick Sample(int timeBase, int channel, bool continuous, double countsPerVolt, Plotter& plot,
              YtReadout& readout);
  // Draws every counted sample in the given view, at the current scale: input B first,
  // then the red curve, each in one go.
  void Repaint(int channel, double countsPerVolt, Plotter& plot);

 private:
  void DrawSegment(const YtSample& p, const YtSample& s, int channel, double countsPerVolt,
                   Plotter& plot) const;
  void DriveRamp();
  template <typename Value>
  void DrawCurve(Value value, Plotter& plot);

  Board& board_;
};

}  // namespace tarvik
