#pragma once
// Records what a recorder draws: each line with the ink and pen mode it was drawn in
// (a trace as its lines, one per pair of points), each marker with its pen mode, the
// pen mode left at the end and the number of traces.
#include <vector>

#include "recorders/plotter.h"

namespace tarvik::testing {

struct DrawnLine {
  Plotter::Ink ink;
  double x1, y1, x2, y2;
  PenMode mode = PenMode::Copy;
  bool operator==(const DrawnLine&) const = default;
};

struct DrawnPoint {
  double x, y;
  PenMode mode = PenMode::Xor;
  bool operator==(const DrawnPoint&) const = default;
};

class RecordingPlotter : public Plotter {
 public:
  void SetInk(Ink next) override { ink = next; }
  void Line(double x1, double y1, double x2, double y2) override {
    lines.push_back({ink, x1, y1, x2, y2, mode});
  }
  void Trace(std::span<const PlotPoint> trace) override {
    ++traces;
    for (size_t i = 1; i < trace.size(); ++i)
      Line(trace[i - 1].x, trace[i - 1].y, trace[i].x, trace[i].y);
  }
  void Point(double x, double y) override { points.push_back({x, y, mode}); }
  void SetPenMode(PenMode next) override { mode = next; }

  Ink ink = Ink::Red;
  PenMode mode = PenMode::Copy;
  std::vector<DrawnLine> lines;
  std::vector<DrawnPoint> points;
  int traces = 0;
};

}  // namespace tarvik::testing
