#include "analysis/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/units.h"

namespace tarvik::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Point {
  double x = 0;
  double y = 0;
};

struct Bounds {
  double low;
  double high;
  bool Contain(double x) const { return x >= low && x <= high; }
};

bool Gap(double x, double y) {
  return std::isnan(x) || std::isnan(y);
}

std::size_t Size(const Series& s) {
  return std::min(s.xs.size(), s.ys.size());
}

// Count, sum, extremes, ends and area of the samples in range, in one pass.
struct Sums {
  std::size_t n = 0;
  double sum = 0;
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  double area = 0;
  Point first;
  Point last;
};

Sums SumsOf(const Series& s, Bounds range) {
  Sums sums;
  Point previous;  // the sample before, gaps skipped
  bool previousIn = false;
  for (std::size_t i = 0, size = Size(s); i < size; ++i) {
    const Point p{s.xs[i], s.ys[i]};
    if (Gap(p.x, p.y)) continue;
    const bool in = range.Contain(p.x);
    if (in) {
      if (sums.n == 0) sums.first = p;
      if (previousIn) sums.area += (p.x - previous.x) * (p.y + previous.y) / 2;
      sums.last = p;
      ++sums.n;
      sums.sum += p.y;
      sums.min = std::min(sums.min, p.y);
      sums.max = std::max(sums.max, p.y);
    }
    previous = p;
    previousIn = in;
  }
  return sums;
}

// The sample standard deviation from the deviations from the mean: a second pass, so that
// values near 10⁷ that differ by 0,1 keep their spread. The sum of the deviations, zero but
// for rounding, corrects the rounding of the mean itself.
double StandardDeviation(const Series& s, Bounds range, std::size_t n, double mean) {
  if (n < 2) return kNaN;
  double squares = 0;
  double deviations = 0;
  for (std::size_t i = 0, size = Size(s); i < size; ++i) {
    const double x = s.xs[i];
    const double y = s.ys[i];
    if (Gap(x, y) || !range.Contain(x)) continue;
    const double d = y - mean;
    squares += d * d;
    deviations += d;
  }
  const double count = static_cast<double>(n);
  return std::sqrt(std::max(0.0, (squares - deviations * deviations / count) / (count - 1)));
}

}  // namespace

std::optional<Statistics> StatisticsOf(const Series& series, double x1, double x2) {
  const Bounds range{std::min(x1, x2), std::max(x1, x2)};
  const Sums sums = SumsOf(series, range);
  if (sums.n == 0) return std::nullopt;
  Statistics result;
  result.n = sums.n;
  result.min = sums.min;
  result.max = sums.max;
  result.mean = sums.sum / static_cast<double>(sums.n);
  result.standardDeviation = StandardDeviation(series, range, sums.n, result.mean);
  result.dx = sums.last.x - sums.first.x;
  result.dy = sums.last.y - sums.first.y;
  result.slope = result.dx != 0 ? result.dy / result.dx : kNaN;
  result.area = sums.area;
  result.xUnit = series.x.unit;
  result.yUnit = series.y.unit;
  result.slopeUnit = UnitQuotient(series.y.unit, series.x.unit);
  result.areaUnit = UnitProduct(series.y.unit, series.x.unit);
  return result;
}

std::optional<double> ValueAt(const Series& series, double x) {
  std::optional<Point> previous;
  for (std::size_t i = 0, size = Size(series); i < size; ++i) {
    const Point p{series.xs[i], series.ys[i]};
    if (Gap(p.x, p.y)) continue;
    if (p.x == x) return p.y;
    if (previous && std::min(previous->x, p.x) < x && x < std::max(previous->x, p.x))
      return previous->y + (x - previous->x) * (p.y - previous->y) / (p.x - previous->x);
    previous = p;
  }
  return std::nullopt;
}

}  // namespace tarvik::analysis
