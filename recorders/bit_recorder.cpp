#include "recorders/bit_recorder.h"

namespace tarvik {

BitRecorder::BitRecorder(RecorderDevice& device)
    : device_(device), run_(device, "DD"), samples_(kCapacity) {}

BitRecorder::Tick BitRecorder::Sample(int timeBase, Plotter& plot) {
  const int v = device_.ReadDigital();
  if (v < 0) return Tick::Failed;
  const BitSample sample{v, static_cast<int32_t>(run_.Stamp())};
  const size_t index = Count();
  samples_[index] = sample;
  if (index > 0) DrawBitSegment(samples_[index - 1], sample, plot);
  return run_.CountSample(timeBase) ? Tick::Counted : Tick::RunEnded;
}

void BitRecorder::Repaint(Plotter& plot) const {
  const auto samples = Samples();
  for (size_t k = 1; k < samples.size(); ++k) DrawBitSegment(samples[k - 1], samples[k], plot);
}

void DrawBitSegment(const BitSample& p, const BitSample& s, Plotter& plot) {
  const double t0 = p.t / 1000.0;
  const double t1 = s.t / 1000.0;
  for (int i = 0; i < 8; ++i) {
    const int before = (p.v >> i) & 1;
    const int now = (s.v >> i) & 1;
    const double level = i + 0.5 * before;
    plot.Line(t0, level, t1, level);
    if (before != now) plot.Line(t1, i + 0.5 * now, t1, level);
  }
}

}  // namespace tarvik
