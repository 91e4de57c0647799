#include "analysis/tangent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tarvik::analysis {
namespace {

const double kGap = NAN;

// A recording as the recorder takes it: `n` samples over 10 s, each rounded to whole
// counts of the input.
struct Recording {
  std::vector<double> t;
  std::vector<double> u;
  Series series() const { return {{"t", "s"}, {"U", "V"}, t, u}; }
};

Recording Quantised(std::function<double(double)> volts, double countsPerVolt, int n = 500) {
  Recording r;
  for (int i = 0; i < n; ++i) {
    r.t.push_back(10.0 * i / (n - 1));
    r.u.push_back(std::round(volts(r.t.back()) * countsPerVolt) / countsPerVolt);
  }
  return r;
}

// The slopes at the samples from `first` to `last` over the true ones.
std::vector<double> Ratios(const Recording& r, std::size_t first, std::size_t last,
                           std::function<double(double)> trueSlope) {
  const Series s = r.series();
  const double halfWidth = SuggestedTangentHalfWidth(s);
  std::vector<double> ratios;
  for (std::size_t i = first; i <= last; ++i)
    ratios.push_back(TangentAt(s, i, halfWidth).value().slope / trueSlope(r.t[i]));
  return ratios;
}

double LargestError(const std::vector<double>& ratios) {
  double error = 0;
  for (double ratio : ratios) error = std::max(error, std::abs(ratio - 1));
  return error;
}

double LargestJump(const std::vector<double>& ratios) {
  double jump = 0;
  for (std::size_t i = 1; i < ratios.size(); ++i)
    jump = std::max(jump, std::abs(ratios[i] - ratios[i - 1]));
  return jump;
}

// A ramp of 0,4 V/s in whole steps of 5 V/255 (and 3,3 V/255): the neighbours of most
// samples are equal, yet the slope is right and holds still as the point moves.
TEST(Tangent, SteadyOnAQuantisedRamp) {
  for (double countsPerVolt : {51.0, 255 / 3.3}) {
    const Recording ramp = Quantised([](double t) { return 0.4 * t; }, countsPerVolt);
    const std::vector<double> ratios = Ratios(ramp, 50, 450, [](double) { return 0.4; });
    EXPECT_LT(LargestError(ratios), 0.01) << countsPerVolt;
    EXPECT_LT(LargestJump(ratios), 0.01) << countsPerVolt;
  }
}

// A capacitor's discharge, 4,8 V with τ = 2 s, from 0,5 τ to 2,5 τ where it has fallen to
// 0,4 V and the steps are a twelfth of the value.
TEST(Tangent, SteadyOnAQuantisedExponential) {
  const double tau = 2;
  const auto volts = [&](double t) { return 4.8 * std::exp(-t / tau); };
  const auto slope = [&](double t) { return -volts(t) / tau; };
  for (double countsPerVolt : {51.0, 255 / 3.3}) {
    const Recording discharge = Quantised(volts, countsPerVolt);
    const std::vector<double> ratios = Ratios(discharge, 50, 250, slope);
    EXPECT_LT(LargestError(ratios), 0.03) << countsPerVolt;
    EXPECT_LT(LargestJump(ratios), 0.01) << countsPerVolt;
  }
}

TEST(Tangent, TouchesTheFittedLineAtThePointWithTheUnit) {
  std::vector<double> t, u;
  for (int i = 0; i <= 20; ++i) {
    t.push_back(1e6 + i);  // far from 0: the sums are taken from the point
    u.push_back(3 + 0.5 * i + (i % 2 ? 0.1 : -0.1));
  }
  const Tangent tangent = TangentAt({{"t", "s"}, {"U", "V"}, t, u}, 10, 4).value();
  EXPECT_EQ(tangent.n, 9u);
  EXPECT_NEAR(tangent.slope, 0.5, 0.02);
  EXPECT_EQ(tangent.x, 1e6 + 10);
  EXPECT_NEAR(tangent.y, 8, 0.05);
  EXPECT_EQ(tangent.unit, "V/s");
}

// Gaps are stepped over; at the ends the window is cut short; a window without width in x,
// or a point that is a gap, has no tangent.
TEST(Tangent, GapsEndsAndDegenerateWindows) {
  const std::vector<double> t = {0, 1, 2, 3, 4, 5, 6};
  const std::vector<double> u = {0, 2, kGap, 6, 8, 10, 12};
  const Series s{{"t", "s"}, {"U", "V"}, t, u};
  EXPECT_EQ(TangentAt(s, 3, 0).value().n, 6u);  // two left of the gap, three right
  EXPECT_DOUBLE_EQ(TangentAt(s, 3, 0)->slope, 2);
  EXPECT_EQ(TangentAt(s, 0, 1).value().n, 4u);
  EXPECT_FALSE(TangentAt(s, 2, 1));
  EXPECT_FALSE(TangentAt(s, 7, 1));
  const std::vector<double> same = {1, 1, 1, 1};
  EXPECT_FALSE(TangentAt({{"x", ""}, {"y", ""}, same, same}, 1, 1));
}

// Around a closed X-y loop the window follows the path: the branch across the loop, within
// the band of x, stays out.
TEST(Tangent, FollowsAnXyPath) {
  std::vector<double> x, y;
  for (int i = 0; i < 360; ++i) {
    x.push_back(std::cos(i * M_PI / 180));
    y.push_back(std::sin(i * M_PI / 180));
  }
  const Series circle{{"A", "V"}, {"B", "V"}, x, y};
  const Tangent top = TangentAt(circle, 60, 0.05).value();
  EXPECT_NEAR(top.slope, -1 / std::tan(M_PI / 3), 0.01);
  EXPECT_EQ(top.unit, "");
}

TEST(Tangent, NearestSampleSkipsGaps) {
  const std::vector<double> t = {0, 1, 2, 3};
  const std::vector<double> u = {5, 5, kGap, 5};
  const Series s{{"t", "s"}, {"U", "V"}, t, u};
  EXPECT_EQ(NearestSample(s, 1.9), 1u);
  EXPECT_EQ(NearestSample(s, 2.6), 3u);
  EXPECT_EQ(NearestSample(s, -7), 0u);
  EXPECT_FALSE(NearestSample({{"t", "s"}, {"U", "V"}, t, std::vector<double>(4, kGap)}, 1));
}

}  // namespace
}  // namespace tarvik::analysis
