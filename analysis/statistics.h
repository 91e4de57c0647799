#pragma once
// Statistics of a series over a range of x, for the range tool of the analysis window.
//
// The range holds the samples whose x lies in [x1, x2] (either order, ends included) and
// whose x and y are numbers, in the order stored. For a series against time that is one
// stretch of samples; an X-y recording may leave the range and come back, and then its
// samples in range are taken wherever they lie. Δx and Δy go from the first sample in range
// to the last. The area adds the trapezoids between samples that follow each other in the
// series (gaps skipped) and both lie in range; a path that leaves the range adds nothing
// outside it. Along an X-y path the area is signed: a loop gives the area it encloses.
#include <cstddef>
#include <optional>
#include <string>

#include "analysis/series.h"

namespace tarvik::analysis {

struct Statistics {
  std::size_t n = 0;
  double min = 0;
  double max = 0;
  double mean = 0;
  double standardDeviation = 0;  // of the sample (n - 1); NaN below two samples
  double dx = 0;
  double dy = 0;
  double slope = 0;  // Δy/Δx; NaN when Δx is 0
  double area = 0;   // trapezoid rule
  // Units: y for min … Δy, x for Δx, y/x for the slope, y·x for the area.
  std::string xUnit;
  std::string yUnit;
  std::string slopeUnit;
  std::string areaUnit;
};

// The statistics of `series` over [x1, x2]; nothing when no sample lies in range.
std::optional<Statistics> StatisticsOf(const Series& series, double x1, double x2);

// The value at `x`, interpolated linearly between the two samples around it (gaps
// skipped; along an X-y path the first such pair in stored order); nothing outside the
// series.
std::optional<double> ValueAt(const Series& series, double x);

}  // namespace tarvik::analysis
