#pragma once
// The drawing a recorder does on its chart, in value units (seconds, volts, bit levels).
// The pages forward it to the chart; tests record it.

namespace tarvik {

class Plotter {
 public:
  // The two inks of the Y-t curves: the combination channel and input B.
  enum class Ink { Red, Highlight };

  virtual ~Plotter() = default;
  virtual void SetInk(Ink ink) = 0;
  virtual void Line(double x1, double y1, double x2, double y2) = 0;
};

}  // namespace tarvik
