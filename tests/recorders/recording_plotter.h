#pragma once
// Records what a recorder draws, one entry per line with the ink it was drawn in.
#include <vector>

#include "recorders/plotter.h"

namespace tarvik::testing {

struct DrawnLine {
  Plotter::Ink ink;
  double x1, y1, x2, y2;
  bool operator==(const DrawnLine&) const = default;
};

class RecordingPlotter : public Plotter {
 public:
  void SetInk(Ink next) override { ink = next; }
  void Line(double x1, double y1, double x2, double y2) override {
    lines.push_back({ink, x1, y1, x2, y2});
  }

  Ink ink = Ink::Red;
  std::vector<DrawnLine> lines;
};

}  // namespace tarvik::testing
