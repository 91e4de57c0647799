#include "recorders/bit_recorder.h"

namespace tarvik {

BitRecorder::Tick BitRecorder::Sample(int timeBase, Plotter& plot) {
  const int v = board_.ReadDigital();
  if (v < 0) return Tick::Failed;
  BitSample sample{v, 0};
  if (const BitSample* previous = Store(sample)) DrawBitSegment(*previous, sample, plot);
  return EndTest(timeBase);
}

double BitLevel(int v, int input) {
  return input + 0.5 * ((v >> input) & 1);
}

// An input's trace holds its level up to the sample where the input changes and rises
// or falls there. The lines per sample that a tick draws give the same pixels: their
// holds lie end to end along the trace's, and an edge covers the same pixels whichever
// way it is drawn.
void BitRecorder::Repaint(Plotter& plot) {
  const auto samples = Samples();
  if (samples.size() < 2) return;
  const auto seconds = [&](size_t k) { return samples[k].t / 1000.0; };
  for (int input = 0; input < 8; ++input) {
    double level = BitLevel(samples[0].v, input);
    trace_.clear();
    trace_.push_back({seconds(0), level});
    for (size_t k = 1; k < samples.size(); ++k) {
      const double now = BitLevel(samples[k].v, input);
      if (now == level) continue;
      trace_.push_back({seconds(k), level});
      trace_.push_back({seconds(k), now});
      level = now;
    }
    const PlotPoint end{seconds(samples.size() - 1), level};
    if (trace_.back().x != end.x || trace_.back().y != end.y) trace_.push_back(end);
    plot.Trace(trace_);
  }
}

void DrawBitSegment(const BitSample& p, const BitSample& s, Plotter& plot) {
  const double t0 = p.t / 1000.0;
  const double t1 = s.t / 1000.0;
  for (int input = 0; input < 8; ++input) {
    const double before = BitLevel(p.v, input);
    const double now = BitLevel(s.v, input);
    plot.Line(t0, before, t1, before);
    if (before != now) plot.Line(t1, now, t1, before);
  }
}

}  // namespace tarvik
