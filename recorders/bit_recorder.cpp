#include "recorders/bit_recorder.h"

namespace tarvik {

BitRecorder::Tick BitRecorder::Sample(int timeBase, Plotter& plot) {
  const int v = board_.ReadDigital();
  if (v < 0) return Tick::Failed;
  BitSample sample{v, 0};
  if (const BitSample* previous = Store(sample)) DrawBitSegment(*previous, sample, plot);
  return EndTest(timeBase);
}

// One line for each stretch in which a trace keeps its level, and the edge where it
// changes: the same pixels as a line per sample, with far fewer strokes to draw for a
// long recording.
void BitRecorder::Repaint(Plotter& plot) const {
  const auto samples = Samples();
  const auto seconds = [&](size_t k) { return samples[k].t / 1000.0; };
  for (int i = 0; i < 8; ++i) {
    size_t start = 0;
    for (size_t k = 1; k < samples.size(); ++k) {
      const int before = (samples[k - 1].v >> i) & 1;
      const int now = (samples[k].v >> i) & 1;
      if (before == now && k + 1 < samples.size()) continue;
      const double level = i + 0.5 * before;
      plot.Line(seconds(start), level, seconds(k), level);
      if (before != now) plot.Line(seconds(k), i + 0.5 * now, seconds(k), level);
      start = k;
    }
  }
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
