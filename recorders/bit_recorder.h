#pragma once
// The bit recorder's samples and run logic: the eight digital inputs as stacked
// square-wave traces against time.
#include <cstdint>
#include <span>
#include <vector>

#include "device/board.h"
#include "recorders/plotter.h"
#include "recorders/timed_run.h"

namespace tarvik {

struct BitSample {
  int32_t v;  // the input byte as read
  int32_t t;  // milliseconds since the run's first sample
};

class BitRecorder {
 public:
  static constexpr int kCapacity = 1504;
  enum class Tick { Failed, Counted, RunEnded };

  explicit BitRecorder(Board& board);

  int Start(int timeBase, bool continuous) { return run_.Begin(timeBase, continuous); }
  // Takes, stores and draws one sample; the same contract as the Y-t recorder's.
  Tick Sample(int timeBase, Plotter& plot);
  void Repaint(Plotter& plot) const;

  std::span<const BitSample> Samples() const { return {samples_.data(), Count()}; }
  size_t Count() const { return static_cast<size_t>(run_.Count()); }
  const std::string& File() const { return run_.File(); }

 private:
  Board& board_;
  TimedRun run_;
  std::vector<BitSample> samples_;  // sized once: a run never allocates
};

// Draws the eight traces from sample p to sample s: input i sits at height i while
// low and i + 0.5 while high; it holds its level up to the new sample, and a changed
// bit adds the edge at the new sample's time.
void DrawBitSegment(const BitSample& p, const BitSample& s, Plotter& plot);

}  // namespace tarvik
