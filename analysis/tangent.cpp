/*
 * Fits a least-squares line to the samples around one sample and gives its slope as the tangent
 * there. TangentAt makes the chosen sample the origin of a LineSums. Walk then adds samples
 * stepping back from it and then forward from it, and the fitted value is moved back to absolute y
 * at the end. The other two functions are plain scans over the samples that are not gaps.
 */
#include "analysis/tangent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/units.h"

namespace tarvik::analysis {
namespace {

// A sample is a gap when either its x or its y is NaN; every scan here skips gaps.
bool Gap(const Series& s, std::size_t i) {
  return std::isnan(s.xs[i]) || std::isnan(s.ys[i]);
}

std::size_t Size(const Series& s) {
  return std::min(s.xs.size(), s.ys.size());
}

// Sums for the least-squares line, x and y taken from the point so that they stay exact
// however far the values lie from 0.
struct LineSums {
  double x0;
  double y0;
  std::size_t n = 0;
  double x = 0, y = 0, xx = 0, xy = 0;

  void Add(double px, double py) {
    const double dx = px - x0;
    const double dy = py - y0;
    ++n;
    x += dx;
    y += dy;
    xx += dx * dx;
    xy += dx * dy;
  }
};

// Adds the samples met walking from `index` by `step` (+1 or −1) while they lie within
// `halfWidth` of x0, or while fewer than the minimum are taken.
void Walk(const Series& s, std::size_t index, int step, double halfWidth, LineSums& sums) {
  std::size_t taken = 0;
  const auto size = static_cast<std::ptrdiff_t>(Size(s));
  // The index is signed, so stepping back from 0 ends the loop at −1 instead of wrapping round.
  for (auto i = static_cast<std::ptrdiff_t>(index) + step; i >= 0 && i < size; i += step) {
    if (Gap(s, i)) continue;
    // The minimum count is met first; after that, the first sample farther off than halfWidth ends
    // the walk, even if later samples come back into the band.
    if (taken >= kTangentMinEachSide && std::abs(s.xs[i] - sums.x0) > halfWidth) break;
    sums.Add(s.xs[i], s.ys[i]);
    ++taken;
  }
}

}  // namespace

std::optional<Tangent> TangentAt(const Series& series, std::size_t index, double halfWidth) {
  if (index >= Size(series) || Gap(series, index)) return std::nullopt;
  LineSums sums{series.xs[index], series.ys[index]};
  sums.Add(series.xs[index], series.ys[index]);
  Walk(series, index, -1, halfWidth, sums);
  Walk(series, index, +1, halfWidth, sums);

  const double n = static_cast<double>(sums.n);
  const double sxx = sums.xx - sums.x * sums.x / n;
  // This is zero when every x in the window is equal; the negated test also rejects NaN.
  if (!(sxx > 0)) return std::nullopt;
  const double slope = (sums.xy - sums.x * sums.y / n) / sxx;
  const double meanX = sums.x / n;
  const double meanY = sums.y / n;
  // Example: samples (0,0), (1,1), (2,4) around the middle one give sums x = 0, y = 2, xx = 2, xy
  // = 4, so sxx = 2, slope 2 and y = 1 + 2/3.
  return Tangent{slope, sums.x0, sums.y0 + meanY - slope * meanX, sums.n,
                 UnitQuotient(series.y.unit, series.x.unit)};
}

double SuggestedTangentHalfWidth(const Series& series) {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (std::size_t i = 0, size = Size(series); i < size; ++i) {
    if (Gap(series, i)) continue;
    low = std::min(low, series.xs[i]);
    high = std::max(high, series.xs[i]);
  }
  return high > low ? kTangentWindowFraction * (high - low) : 0;
}

std::optional<std::size_t> NearestSample(const Series& series, double x) {
  std::optional<std::size_t> nearest;
  double distance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0, size = Size(series); i < size; ++i) {
    if (Gap(series, i) || !(std::abs(series.xs[i] - x) < distance)) continue;
    nearest = i;
    distance = std::abs(series.xs[i] - x);
  }
  return nearest;
}

}  // namespace tarvik::analysis
