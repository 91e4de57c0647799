#pragma once
// How the analysis window's plot is laid out, decided without the plot itself: axis
// titles with name and unit, one colour per curve, and which curves share the left
// value axis. Curves whose unit differs from the first shown curve's go to a second
// axis on the right, so that volts and degrees are never read off one scale.
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/series.h"

namespace tarvik::analysis {

// "U in V"; a plain number keeps its name alone.
std::string AxisTitle(const Quantity& quantity);
// Quantities on one axis, grouped by unit in order of appearance: "A, B in V"; groups
// of different units are joined by "; ".
std::string AxisTitle(const std::vector<Quantity>& quantities);

struct Rgb {
  unsigned char r, g, b;
  bool operator==(const Rgb&) const = default;
};
// The colours new curves take in turn, dark enough on white and far apart in hue; the
// list repeats after its end.
Rgb CurveColour(std::size_t slot);

// One column of one run.
struct CurveRef {
  std::size_t run = 0;
  std::size_t column = 0;
  bool operator==(const CurveRef&) const = default;
};

enum class ValueAxis { kLeft, kRight };

struct PlottedCurve {
  CurveRef ref;
  Rgb colour;
  ValueAxis axis;
  std::string legend;  // "Lauf 1: A"
};

// How heavily the plot is drawn: on a screen, or for a projector at the back of a
// classroom ("Beamer": thick lines, large type and markers, black on white).
struct PlotLook {
  double lineWidth;   // curves, pixels
  double markWidth;   // cursors, tangents, fits, pixels
  double axisWidth;   // axes and ticks, pixels
  int fontPoints;     // tick and axis labels
  int legendPoints;   // the legend, which must leave the curves room
  double markerSize;  // sample markers, pixels; 0: none
  bool grid;          // fine grid lines
};
PlotLook LookFor(bool projector);

struct PlotLayout {
  std::string xTitle;
  std::string leftTitle;
  std::string rightTitle;  // empty: no second axis
  std::vector<PlottedCurve> curves;
};

}  // namespace tarvik::analysis
