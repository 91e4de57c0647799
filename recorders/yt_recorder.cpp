/*
 * Defines the Y-t recorder's channel table and per-tick work. Sample reads inputs A and B, stores
 * the pair, and draws a segment from the preceding sample. Repaint redraws all stored samples as
 * whole curves, using the same formulas as DrawSegment, so a repaint matches what the ticks drew.
 * In continuous mode with channel 0, each stored sample also drives the analog output.
 */
#include "recorders/yt_recorder.h"

#include "device/rounding.h"

namespace tarvik {

// The index of each entry is the channel number that YtShowsB, YtShowsCombination and the page's
// channel list use. For the product entry, the curve field is used only for the axis span, because
// YtCombination takes the power-2 branch.
const std::array<YtChannel, kYtChannelCount> YtChannels = {{
    {"A-Eingang", Combination::A, 1, "V"},
    {"B-Eingang", Combination::B, 1, "V"},
    {"A und B-Eingang", Combination::A, 1, "V"},
    {"(A-B)-Eingang", Combination::AMinusB, 1, "V"},
    {"(B-A)-Eingang", Combination::BMinusA, 1, "V"},
    {"(A+B)-Eingang", Combination::APlusB, 1, "V"},
    {"(A*B)-Eingang", Combination::A, 2, "V²"},
}};

double YtCombination(int channel, int a, int b, double countsPerVolt) {
  const YtChannel& view = YtChannels[channel];
  // Example with 51 counts per volt, a = 102 and b = 51: the product branch gives 102·51/51 = 102,
  // and the caller's division by 51 gives 2, i.e. 2 V · 1 V.
  return view.power == 2 ? a * b / countsPerVolt : Combine(view.curve, a, b);
}

YtRecorder::Tick YtRecorder::Sample(int timeBase, int channel, bool continuous,
                                    double countsPerVolt, Plotter& plot, YtReadout& readout) {
  const int a = board_.ReadAnalog(1);
  // A negative reading means failure; the tick ends before anything is stored, so the readout
  // keeps its defaults.
  if (a < 0) return Tick::Failed;
  const int b = board_.ReadAnalog(2);
  if (b < 0) return Tick::Failed;

  // t stays 0 in what is handed to Store.
  YtSample sample{a, b, 0};
  readout.voltsA = a / countsPerVolt;
  readout.voltsB = b / countsPerVolt;
  // Only when Store hands back a preceding sample are a segment drawn, R filled in and the ramp
  // driven; with null, only EndTest runs.
  if (const YtSample* previous = Store(sample)) {
    DrawSegment(*previous, sample, channel, countsPerVolt, plot);
    // voltsR stays empty for channel 1, so the page leaves the R label unchanged.
    if (YtShowsCombination(channel))
      readout.voltsR = YtCombination(channel, a, b, countsPerVolt) / countsPerVolt;
    if (continuous && channel == 0) DriveRamp();
  }
  // The run's end is tested on every tick that read both inputs, whether or not a segment was
  // drawn.
  return EndTest(timeBase);
}

void YtRecorder::Repaint(int channel, double countsPerVolt, Plotter& plot) {
  if (YtShowsB(channel)) {
    plot.SetInk(Plotter::Ink::Highlight);
    DrawCurve([&](const YtSample& s) { return s.B / countsPerVolt; }, plot);
  }
  if (YtShowsCombination(channel)) {
    plot.SetInk(Plotter::Ink::Red);
    DrawCurve(
        [&](const YtSample& s) {
          return YtCombination(channel, s.A, s.B, countsPerVolt) / countsPerVolt;
        },
        plot);
  }
}

template <typename Value>
void YtRecorder::DrawCurve(Value value, Plotter& plot) {
  trace_.clear();
  // Milliseconds become seconds on the time axis, e.g. t = 2500 plots at 2.5.
  for (const YtSample& s : Samples()) trace_.push_back({s.t / 1000.0, value(s)});
  plot.Trace(trace_);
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
  // Example: 5000 ms elapsed of a 10000 ms run gives 127.5, which half-even rounding turns into
  // 128.
  const float ramp = static_cast<float>(Elapsed()) * 255.0f / static_cast<float>(Duration());
  board_.WriteAnalog(static_cast<uint8_t>(RoundHalfEven(ramp) & 0xFF));
}

}  // namespace tarvik
