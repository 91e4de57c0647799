/*
 * Finds the sample a cursor snaps to. When x is sorted and free of NaN, a binary search by x picks
 * the sample. Otherwise every sample is compared by its distance in pixels. Samples lacking a
 * finite x or y are never chosen.
 */
#include "analysis/cursor_snap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik::analysis {
namespace {

bool Valid(const Series& series, std::size_t i) {
  return std::isfinite(series.xs[i]) && std::isfinite(series.ys[i]);
}

bool RisingX(const Series& series) {
  // lower_bound needs ordered x, so a series with any NaN x goes to the on-screen search.
  return std::is_sorted(series.xs.begin(), series.xs.end()) &&
         std::none_of(series.xs.begin(), series.xs.end(), [](double x) { return std::isnan(x); });
}

// Looks outwards from the insertion point of `x` for the nearest sample with a value.
std::optional<std::size_t> NearestByX(const Series& series, double x) {
  const auto size = static_cast<std::ptrdiff_t>(series.xs.size());
  // upper is the first index with xs ≥ x. The two walks below move outwards past invalid samples.
  const std::ptrdiff_t upper =
      std::lower_bound(series.xs.begin(), series.xs.end(), x) - series.xs.begin();
  std::ptrdiff_t before = upper - 1;
  std::ptrdiff_t after = upper;
  while (before >= 0 && !Valid(series, before)) --before;
  while (after < size && !Valid(series, after)) ++after;
  if (before < 0 && after >= size) return std::nullopt;
  if (before < 0) return after;
  if (after >= size) return before;
  // A tie goes to the earlier sample: x = 1,5 between samples at 1 and 2 picks the one at 1.
  return x - series.xs[before] <= series.xs[after] - x ? before : after;
}

std::optional<std::size_t> NearestOnScreen(const Series& series, double x, double y,
                                           PixelScale scale) {
  std::optional<std::size_t> nearest;
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < series.xs.size(); ++i) {
    if (!Valid(series, i)) continue;
    // Dividing by the pixel sizes makes axes in different units count alike. Strict < keeps the
    // first sample on ties.
    const double dx = (series.xs[i] - x) / scale.xPerPixel;
    const double dy = (series.ys[i] - y) / scale.yPerPixel;
    const double distance = dx * dx + dy * dy;
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace

std::optional<std::size_t> SnapToSample(const Series& series, double x, double y,
                                        PixelScale scale) {
  return RisingX(series) ? NearestByX(series, x) : NearestOnScreen(series, x, y, scale);
}

}  // namespace tarvik::analysis
