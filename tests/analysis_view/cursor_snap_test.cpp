// Cursors snap to a sample: along x for recordings over time, by distance on screen for
// anything else; gaps are never chosen.
#include "analysis/cursor_snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvik::analysis {
namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

Series Of(const std::vector<double>& xs, const std::vector<double>& ys) {
  return {{"x", ""}, {"y", ""}, xs, ys};
}

TEST(SnapToSample, AlongRisingXTheNearestTimeWinsWhateverTheHeight) {
  const std::vector<double> xs{0, 1, 2, 3};
  const std::vector<double> ys{0, 10, 0, 10};
  const struct {
    double x;
    std::size_t expected;
  } cases[] = {{-5, 0}, {0.4, 0}, {0.6, 1}, {1.5, 1}, {2.6, 3}, {99, 3}};
  for (const auto& c : cases) EXPECT_EQ(SnapToSample(Of(xs, ys), c.x, 1000, {}), c.expected) << c.x;
}

TEST(SnapToSample, GapsAreSkipped) {
  const std::vector<double> xs{0, 1, 2, 3, 4};
  const std::vector<double> ys{0, kGap, kGap, kGap, 4};
  EXPECT_EQ(SnapToSample(Of(xs, ys), 1.9, 0, {}), 0u);
  EXPECT_EQ(SnapToSample(Of(xs, ys), 2.1, 0, {}), 4u);
  const std::vector<double> none{kGap, kGap};
  EXPECT_EQ(SnapToSample(Of({0, 1}, none), 0.5, 0, {}), std::nullopt);
  EXPECT_EQ(SnapToSample(Of({}, {}), 0.5, 0, {}), std::nullopt);
}

TEST(SnapToSample, OtherwiseTheNearestOnScreen) {
  // An X-y loop: x goes out and back.
  const std::vector<double> xs{0, 2, 4, 2, 0};
  const std::vector<double> ys{0, 1, 0, -1, 0.1};
  EXPECT_EQ(SnapToSample(Of(xs, ys), 2.1, -0.9, {}), 3u);
  EXPECT_EQ(SnapToSample(Of(xs, ys), 2.1, 0.8, {}), 1u);
  // Where one pixel spans 0,01 in y but 1 in x, a small y difference weighs more on
  // screen than a large x difference, and the other way round.
  EXPECT_EQ(SnapToSample(Of(xs, ys), 1.5, 0.09, {1, 0.01}), 4u);
  EXPECT_EQ(SnapToSample(Of(xs, ys), 1.5, 0.09, {0.01, 1}), 1u);
}

}  // namespace
}  // namespace tarvik::analysis
