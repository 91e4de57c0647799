#include "analysis/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace tarvik::analysis {
namespace {

const double kGap = NAN;

Series SeriesOf(const std::vector<double>& xs, const std::vector<double>& ys) {
  return {{"t", "s"}, {"U", "V"}, xs, ys};
}

TEST(Statistics, OverARangeOfATimeSeries) {
  const std::vector<double> t = {0, 1, 2, 3, 4, 5};
  const std::vector<double> u = {9, 1, 2, 4, 3, 9};
  const Statistics s = StatisticsOf(SeriesOf(t, u), 3.5, 1).value();  // either order
  EXPECT_EQ(s.n, 3u);
  EXPECT_EQ(s.min, 1);
  EXPECT_EQ(s.max, 4);
  EXPECT_DOUBLE_EQ(s.mean, 7.0 / 3);
  EXPECT_DOUBLE_EQ(s.standardDeviation, std::sqrt(7.0 / 3));  // Σ(y − ȳ)² = 14/3, n − 1 = 2
  EXPECT_EQ(s.dx, 2);
  EXPECT_EQ(s.dy, 3);
  EXPECT_EQ(s.slope, 1.5);
  EXPECT_EQ(s.area, 1.5 + 3);
  EXPECT_EQ(s.xUnit, "s");
  EXPECT_EQ(s.yUnit, "V");
  EXPECT_EQ(s.slopeUnit, "V/s");
  EXPECT_EQ(s.areaUnit, "V·s");
}

// The ends of the range belong to it; outside every sample there are no statistics.
TEST(Statistics, RangeEndsAreIncludedAndAnEmptyRangeHasNone) {
  const std::vector<double> t = {0, 1, 2};
  const std::vector<double> u = {5, 6, 7};
  EXPECT_EQ(StatisticsOf(SeriesOf(t, u), 1, 2)->n, 2u);
  const Statistics one = StatisticsOf(SeriesOf(t, u), 1, 1).value();
  EXPECT_EQ(one.n, 1u);
  EXPECT_TRUE(std::isnan(one.standardDeviation));
  EXPECT_TRUE(std::isnan(one.slope));
  EXPECT_EQ(one.area, 0);
  EXPECT_FALSE(StatisticsOf(SeriesOf(t, u), 2.5, 9));
  EXPECT_FALSE(StatisticsOf(SeriesOf({}, {}), 0, 1));
}

// Values near 10⁷ that differ by 0,1 have a spread of 0,1 (a one-pass sum of squares loses
// it entirely); likewise with x near 10⁹.
TEST(Statistics, SpreadOfLargeValuesIsExact) {
  std::vector<double> t, u;
  for (int i = 0; i < 100000; ++i) {
    t.push_back(1e9 + i);
    u.push_back(1e7 + (i % 2 ? 0.05 : -0.05));
  }
  const Statistics s = StatisticsOf(SeriesOf(t, u), 1e9, 2e9).value();
  EXPECT_NEAR(s.mean, 1e7, 1e-9);
  EXPECT_NEAR(s.standardDeviation, 0.1 * std::sqrt(100000.0 / 99999) / 2, 1e-9);
  const std::vector<double> few = {1e7 + 0.1, 1e7 + 0.2, 1e7 + 0.3};
  EXPECT_NEAR(StatisticsOf(SeriesOf({0, 1, 2}, few), 0, 2)->standardDeviation, 0.1, 1e-8);
}

// A gap is skipped: the trapezoid joins its neighbours, and it counts nowhere.
TEST(Statistics, GapsAreSkipped) {
  const std::vector<double> t = {0, 1, 2, kGap, 4};
  const std::vector<double> u = {2, kGap, 4, 100, 4};
  const Statistics s = StatisticsOf(SeriesOf(t, u), 0, 4).value();
  EXPECT_EQ(s.n, 3u);
  EXPECT_EQ(s.max, 4);
  EXPECT_EQ(s.area, 6 + 8);
  EXPECT_EQ(s.dx, 4);
}

// An X-y path taken in its order: a closed loop gives its enclosed area (signed by the
// sense it runs), and a path that leaves the range adds nothing while outside.
TEST(Statistics, AlongAnXyPath) {
  // The unit square, counter-clockwise: ∫ y dx = −1.
  const std::vector<double> x = {0, 1, 1, 0, 0};
  const std::vector<double> y = {0, 0, 1, 1, 0};
  const Statistics loop = StatisticsOf({{"A", "V"}, {"B", "V"}, x, y}, 0, 1).value();
  EXPECT_EQ(loop.area, -1);
  EXPECT_EQ(loop.areaUnit, "V²");
  EXPECT_EQ(loop.slopeUnit, "");
  EXPECT_EQ(loop.n, 5u);

  const std::vector<double> px = {0, 1, 5, 2, 3};
  const std::vector<double> py = {1, 1, 1, 1, 1};
  const Statistics out = StatisticsOf(SeriesOf(px, py), 0, 3).value();
  EXPECT_EQ(out.n, 4u);
  EXPECT_EQ(out.area, 1 + 1);  // 0 → 1 and 2 → 3; not through 5
  EXPECT_EQ(out.dx, 3);
}

// The sums are taken in blocks, some at once and some sample by sample: on long series with
// gaps, steps back and ranges that cut blocks anywhere they agree with the plain
// definitions, summed here in long double one sample at a time.
TEST(Statistics, AgreesWithThePlainDefinitionsOnLongSeries) {
  std::mt19937 random(99);
  std::uniform_real_distribution<double> uniform(0, 1);
  for (int trial = 0; trial < 40; ++trial) {
    const int n = 1 + random() % 5000;
    std::vector<double> x, y;
    for (int i = 0; i < n; ++i) {
      x.push_back(trial % 2 ? i * 0.01 : uniform(random) * n * 0.01);  // time or a path
      y.push_back(uniform(random) < 0.002 * (trial % 4) ? kGap : 5 * uniform(random));
      if (uniform(random) < 0.001 * (trial % 3)) x.back() = kGap;
    }
    const double x1 = uniform(random) * n * 0.01;
    const double x2 = uniform(random) < 0.3 ? n : uniform(random) * n * 0.01;
    const double low = std::min(x1, x2), high = std::max(x1, x2);

    long double count = 0, sum = 0, area = 0;
    double min = INFINITY, max = -INFINITY;
    bool previousIn = false;
    double px = 0, py = 0;
    for (int i = 0; i < n; ++i) {
      if (std::isnan(x[i]) || std::isnan(y[i])) continue;
      const bool in = x[i] >= low && x[i] <= high;
      if (in) {
        ++count;
        sum += y[i];
        min = std::min(min, y[i]);
        max = std::max(max, y[i]);
        if (previousIn) area += (x[i] - px) * ((long double)y[i] + py) / 2;
      }
      previousIn = in;
      px = x[i];
      py = y[i];
    }
    const std::optional<Statistics> s = StatisticsOf(SeriesOf(x, y), x1, x2);
    ASSERT_EQ(s.has_value(), count > 0) << trial;
    if (count == 0) continue;
    const long double mean = sum / count;
    long double squares = 0;
    for (int i = 0; i < n; ++i)
      if (!std::isnan(x[i]) && !std::isnan(y[i]) && x[i] >= low && x[i] <= high)
        squares += (y[i] - mean) * (y[i] - mean);
    EXPECT_EQ(s->n, static_cast<std::size_t>(count)) << trial;
    EXPECT_EQ(s->min, min) << trial;
    EXPECT_EQ(s->max, max) << trial;
    EXPECT_NEAR(s->mean, static_cast<double>(mean), 1e-12) << trial;
    if (count > 1) {
      EXPECT_NEAR(s->standardDeviation, std::sqrt(static_cast<double>(squares / (count - 1))),
                  1e-12)
          << trial;
    }
    EXPECT_NEAR(s->area, static_cast<double>(area), 1e-9 * (1 + std::abs((double)area))) << trial;
  }
}

TEST(Statistics, ValueAtInterpolatesBetweenNeighbours) {
  const std::vector<double> t = {0, 1, 2, 3, 4};
  const std::vector<double> u = {0, 10, kGap, 30, 0};
  const Series s = SeriesOf(t, u);
  const struct {
    double x;
    double value;
  } cases[] = {{0, 0}, {0.25, 2.5}, {1, 10}, {2, 20}, {2.5, 25}, {3.5, 15}, {4, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ValueAt(s, c.x).value(), c.value) << c.x;
  EXPECT_FALSE(ValueAt(s, -0.1));
  EXPECT_FALSE(ValueAt(s, 4.1));
  // Along a path the first pair around x counts.
  const std::vector<double> px = {0, 2, 0};
  const std::vector<double> py = {0, 2, 4};
  EXPECT_EQ(ValueAt(SeriesOf(px, py), 1), 1);
}

}  // namespace
}  // namespace tarvik::analysis
