#pragma once
// The bit recorder's samples and run logic: the eight digital inputs as stacked
// square-wave traces against time.
#include <cstdint>

#include "device/board.h"
#include "recorders/plotter.h"
#include "recorders/timed_run.h"

namespace tarvik {

struct BitSample {
  int32_t v;  // the input byte as read
  int32_t t;  // milliseconds since the run's first sample
};

class BitRecorder : public TimedRecorder<BitSample> {
 public:
  explicit BitRecorder(Board& board) : TimedRecorder(board.clock(), "DD"), board_(board) {}

  // Takes, stores and draws one sample; the same contract as the Y-t recorder's.
  Tick Sample(int timeBase, Plotter& plot);
  // Draws every counted sample: one trace per input, in one go each.
  void Repaint(Plotter& plot);

 private:
  Board& board_;
};

// Input `input`'s height in a byte `v`: the input's number while low, half a unit more
// while high.
double BitLevel(int v, int input);

// Draws the eight traces from sample p to sample s: input i sits at height i while
// low and i + 0.5 while high; it holds its level up to the new sample, and a changed
// bit adds the edge at the new sample's time.
void DrawBitSegment(const BitSample& p, const BitSample& s, Plotter& plot);

}  // namespace tarvik
