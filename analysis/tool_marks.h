#pragma once
// Where the measuring tools of the analysis window have been put on the plot: cursors
// on samples of a curve, a range of x, a tangent's point. The window draws these and
// the tools' results follow from them.
#include <cmath>
#include <cstddef>
#include <optional>

#include "analysis/plot_layout.h"

namespace tarvik::analysis {

struct SampleMark {
  CurveRef curve;
  std::size_t index = 0;
};

struct RangeMark {
  CurveRef curve;
  double from = 0;  // from <= to
  double to = 0;
};

struct ToolMarks {
  std::optional<SampleMark> value;
  std::optional<SampleMark> first;  // the two cursors of "Zwei Messwerte"
  std::optional<SampleMark> second;
  std::optional<RangeMark> range;
  std::optional<SampleMark> tangent;
};

// Which of the two cursors a click at `x` moves: the one not yet placed, else the one
// nearer in x (the first on a tie).
inline bool MovesFirstCursor(const ToolMarks& marks, double firstX, double secondX, double x) {
  if (!marks.first) return true;
  if (!marks.second) return false;
  return std::abs(x - firstX) <= std::abs(x - secondX);
}

}  // namespace tarvik::analysis
