#pragma once
// The pixel lines of a trace (a line from each point to the next) as the chart draws
// them, two pixels wide with square caps, collected for one drawing call, with the
// same pixels in fewer and shorter lines. A line covers the rectangle one pixel wider
// than itself on every side; what matters is the union of these rectangles:
// - lines that go on in the same direction along one row or column make one line,
//   such as a curve of steady values;
// - a repeat of one of the two lines kept just before (in either direction) adds
//   nothing;
// - nor does a level line at most two pixels long between two vertical lines, such as
//   the hold between two edges of a bit trace: the rectangles of the two cover it;
// - vertical lines of the same height standing side by side, at most two pixels apart,
//   cover one rectangle together, such as the edges of a fast bit trace. Horizontal
//   lines two pixels apart cover it too, with far fewer rows to draw when the block
//   is wide.
// Leaving lines out is exact only while drawing opaquely; in XOR mode a line drawn
// twice vanishes, so there every line is kept as it is.
#include <optional>
#include <vector>

#include "recorders/chart_canvas.h"

namespace tarvik {

// The pixels from (x1, y1) up to but excluding (x2, y2).
struct PixelRect {
  int x1, y1, x2, y2;
  bool operator==(const PixelRect&) const = default;
};

// The rectangle a line along one row or column covers, drawn as TraceLines' lines
// are: filling it is far cheaper than stroking the line. Lines at a slant cover no
// rectangle, nor does a single point: the pen draws that as a point, not a line.
std::optional<PixelRect> AxisLineCover(const PixelLine& line);

class TraceLines {
 public:
  // Appends to `kept`; `thin` draws the same pixels with fewer lines.
  TraceLines(std::vector<PixelLine>& kept, bool thin) : kept_(kept), thin_(thin) {}

  // The next point of the trace; kNoPixel in a coordinate (a value without a pixel)
  // breaks the trace there, as it leaves out the lines to and from that value.
  void Add(int x, int y);
  // Ends the trace.
  void Finish();

 private:
  // Vertical lines of the same height, kept last, whose rectangles join into one.
  struct Block {
    size_t first;  // in kept_
    int left, right, top, bottom;
  };

  void Extend(const PixelLine& line);
  void Next(const PixelLine& line);
  void Keep(const PixelLine& line);
  bool JoinBlock(const PixelLine& vertical);
  void CloseBlock();

  std::vector<PixelLine>& kept_;
  const bool thin_;
  bool started_ = false;  // a point of the trace came before
  int lastX_ = 0;
  int lastY_ = 0;
  std::optional<PixelLine> run_;      // the line so far along one row or column
  bool lastVertical_ = false;         // the trace's line before is vertical
  std::optional<PixelLine> pending_;  // a short level line after a vertical one
  PixelLine recent_[2] = {};          // the lines kept last, ends in ascending order
  int recentCount_ = 0;
  std::optional<Block> block_;
};

}  // namespace tarvik
