#pragma once
// The tangent at a point of a series: the slope of a straight line fitted by least squares
// to the samples around the point.
//
// Window rule: the samples within ±halfWidth in x of the point, met by walking outward from
// it along the series (gaps skipped) until a sample lies farther off, and never fewer than
// kTangentMinEachSide on each side where the series has them. Walking along the series
// rather than taking every sample in the band keeps the other branch of an X-y loop out.
// The suggested half-width is 7,5 % of the x span in view (of the whole series unless the
// window is zoomed in): on 8-bit samples, whose neighbours differ by whole steps of
// 5 V/255, a shorter window sees the steps instead of the slope and its slope jumps as the
// point moves; a longer one bends with the curve (on an exponential over five time
// constants, 10 % already costs 2,5 %).
#include <cstddef>
#include <optional>
#include <string>

#include "analysis/series.h"

namespace tarvik::analysis {

inline constexpr std::size_t kTangentMinEachSide = 3;
inline constexpr double kTangentWindowFraction = 0.075;

struct Tangent {
  double slope = 0;
  double x = 0;       // the point
  double y = 0;       // the fitted line's value at the point: the tangent is y + slope·(x' − x)
  std::size_t n = 0;  // samples in the window
  std::string unit;   // of the slope: y unit / x unit
};

// The tangent at sample `index`; nothing when it is a gap or the window's x do not differ.
std::optional<Tangent> TangentAt(const Series& series, std::size_t index, double halfWidth);

// kTangentWindowFraction of the distance between the smallest and the largest x.
double SuggestedTangentHalfWidth(const Series& series);

// The first sample whose x is nearest to `x`, gaps skipped; nothing in a series of gaps.
std::optional<std::size_t> NearestSample(const Series& series, double x);

}  // namespace tarvik::analysis
