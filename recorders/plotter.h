#pragma once
// The drawing a recorder does on its chart, in value units (seconds, volts, bit levels).
// The pages forward it to the chart; tests record it.
#include <span>

#include "recorders/chart_canvas.h"
#include "recorders/chart_model.h"

namespace tarvik {

class Plotter {
 public:
  // The two inks of the Y-t curves: the combination channel and input B.
  enum class Ink { Red, Highlight };

  virtual ~Plotter() = default;
  virtual void SetInk(Ink ink) = 0;
  // A data line in the current ink.
  virtual void Line(double x1, double y1, double x2, double y2) = 0;
  // A line from each point to the next in the current ink: the pixels of a Line for
  // each pair, drawn at once. A repaint draws a whole curve so.
  virtual void Trace(std::span<const PlotPoint> points) = 0;
  // The chart's marker centred on the value, in the current pen mode.
  virtual void Point(double x, double y) = 0;
  // Xor lets the X-y cursor marker be removed by drawing it once more.
  virtual void SetPenMode(PenMode mode) = 0;
};

}  // namespace tarvik
