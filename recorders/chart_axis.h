#pragma once
// The chart's transform and axes: grid lines, tick labels, axis lines and captions
// for linear and decimal-logarithmic axes.
#include <string>

#include "recorders/chart_canvas.h"
#include "recorders/chart_model.h"

namespace tarvik {

// Label text: `decimals` fractional digits with a point, right-aligned in a field of
// at least `width` characters.
std::string TickLabel(double value, int decimals, int width);
// Fractional digits of a linear axis starting at `first` with grid step `step`.
int LinearDecimals(double first, double step);
// Fractional digits of a logarithmic axis starting at `first`.
int LogDecimals(double first);

// Validates the ranges, stores them in the transform and draws both axes. Invalid
// ranges draw nothing and keep the previous transform (returns false). A fault in an
// axis (a value without a pixel, a grid that would never end) silently leaves its grid
// and the axes after it undrawn. Where the labels of a linear axis would run together,
// only every n-th is drawn; every grid line is.
bool DrawAxes(const DiagramProperties& props, ChartTransform& transform, ChartCanvas& canvas);

}  // namespace tarvik
