#pragma once
// Where a cursor lands: on the sample of a series nearest to the mouse. A series with
// rising x (a recording over time) is searched by x alone, so the cursor stays at the
// time pointed at wherever the mouse is above or below the curve; any other series (an
// X-y recording) by the distance on screen.
#include <cstddef>
#include <optional>

#include "analysis/series.h"

namespace tarvik::analysis {

// The pixel scale of the plot: how much x and y one pixel spans.
struct PixelScale {
  double xPerPixel = 1;
  double yPerPixel = 1;
};

// The index of the sample nearest to (x, y); none when no sample has both values.
std::optional<std::size_t> SnapToSample(const Series& series, double x, double y, PixelScale scale);

}  // namespace tarvik::analysis
