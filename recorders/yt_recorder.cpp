#include "recorders/yt_recorder.h"

#include "device/rounding.h"

namespace tarvik {

const std::array<YtChannel, kYtChannelCount> YtChannels = {{
    {"A-Eingang", 0, 1, 1, "V"},
    {"B-Eingang", 0, 1, 1, "V"},
    {"A und B-Eingang", 0, 1, 1, "V"},
    {"(A-B)-Eingang", -1, 1, 1, "V"},
    {"(B-A)-Eingang", -1, 1, 1, "V"},
    {"(A+B)-Eingang", 0, 2, 1, "V"},
    {"(A*B)-Eingang", 0, 1, 2, "V²"},
}};

double YtCombination(int channel, int a, int b, double countsPerVolt) {
  switch (channel) {
    case 3:
      return a - b;
    case 4:
      return b - a;
    case 5:
      return a + b;
    case 6:
      return a * b / countsPerVolt;
    default:
      return a;
  }
}

YtRecorder::YtRecorder(Board& board)
    : board_(board), run_(board.clock(), "TY"), samples_(kCapacity) {}

YtRecorder::Tick YtRecorder::Sample(int timeBase, int channel, bool continuous,
                                    double countsPerVolt, Plotter& plot, YtReadout& readout) {
  const int a = board_.ReadAnalog(1);
  if (a < 0) return Tick::Failed;
  const int b = board_.ReadAnalog(2);
  if (b < 0) return Tick::Failed;

  const YtSample sample{a, b, static_cast<int32_t>(run_.Stamp())};
  readout.voltsA = a / countsPerVolt;
  readout.voltsB = b / countsPerVolt;
  const size_t index = Count();
  samples_[index] = sample;
  if (index > 0) {
    DrawSegment(samples_[index - 1], sample, channel, countsPerVolt, plot);
    if (YtShowsCombination(channel))
      readout.voltsR = YtCombination(channel, a, b, countsPerVolt) / countsPerVolt;
    if (continuous && channel == 0) DriveRamp();
  }
  return run_.CountSample(timeBase) ? Tick::Counted : Tick::RunEnded;
}

void YtRecorder::Repaint(int channel, double countsPerVolt, Plotter& plot) const {
  const auto samples = Samples();
  for (size_t i = 1; i < samples.size(); ++i)
    DrawSegment(samples[i - 1], samples[i], channel, countsPerVolt, plot);
}

void YtRecorder::DrawSegment(const YtSample& p, const YtSample& s, int channel,
                             double countsPerVolt, Plotter& plot) const {
  const double t0 = p.t / 1000.0;
  const double t1 = s.t / 1000.0;
  if (YtShowsB(channel)) {
    plot.SetInk(Plotter::Ink::Highlight);
    plot.Line(t0, p.B / countsPerVolt, t1, s.B / countsPerVolt);
  }
  if (YtShowsCombination(channel)) {
    plot.SetInk(Plotter::Ink::Red);
    plot.Line(t0, YtCombination(channel, p.A, p.B, countsPerVolt) / countsPerVolt, t1,
              YtCombination(channel, s.A, s.B, countsPerVolt) / countsPerVolt);
  }
}

// In continuous mode the analog output rises from 0 to 255 over each run, so a
// recording can drive what it measures. The sum is formed in single precision; past
// the run's end only the low eight bits reach the output.
void YtRecorder::DriveRamp() {
  const float ramp =
      static_cast<float>(run_.Elapsed()) * 255.0f / static_cast<float>(run_.Duration());
  board_.WriteAnalog(static_cast<uint8_t>(RoundHalfEven(ramp) & 0xFF));
}

}  // namespace tarvik
