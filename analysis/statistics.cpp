#include "analysis/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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

// A million samples are 16 MB, more than the caches hold. They are therefore taken in
// blocks that stay in the first-level cache: each block is read from memory once, and then
// swept again for the deviations from its own mean (which keeps values near 10⁷ that
// differ by 0,1 exact); the blocks' spreads are merged as Chan, Golub and LeVeque do.
// A block without gaps that lies wholly in range (all of a recording against time but the
// ends of the range) is summed without a test per sample, so that the compiler uses its
// vector instructions; any other block goes sample by sample.
constexpr std::size_t kBlock = 1024;

// Count, mean and squared deviations of some samples; two such merge into one.
struct Spread {
  double n = 0;
  double mean = 0;
  double squares = 0;

  void Merge(const Spread& other) {
    if (other.n == 0) return;
    const double total = n + other.n;
    const double delta = other.mean - mean;
    squares += other.squares + delta * delta * n * other.n / total;
    mean += delta * other.n / total;
    n = total;
  }
};

// Everything but the ends, over the samples so far.
struct Sums {
  Spread spread;
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  double twiceArea = 0;
  Point previous;  // the last sample that is no gap, and whether it lay in range
  bool previousIn = false;
};

struct Block {
  const double* xs;
  const double* ys;
  std::size_t begin;
  std::size_t end;
};

// The sum of the squared deviations from `mean` of the samples that `take` accepts. The sum
// of the deviations, zero but for rounding, corrects the rounding of the mean itself.
template <typename Take>
double SquaresOf(Block b, double n, double mean, Take take) {
  double squares = 0, deviations = 0;
#pragma omp simd reduction(+ : squares, deviations)
  for (std::size_t i = b.begin; i < b.end; ++i) {
    const double d = take(b.xs[i], b.ys[i]) ? b.ys[i] - mean : 0.0;
    squares += d * d;
    deviations += d;
  }
  return std::max(0.0, squares - deviations * deviations / n);
}

// A block without gaps, all in range: sums by arithmetic alone. False, with nothing added,
// for any other block: a gap in x is out of range (NaN compares false), one in y (or an
// infinity) leaves the sum no finite number.
bool AddWholeBlock(Block b, Bounds range, Sums& sums) {
  const double low = range.low;
  const double high = range.high;
  const double x0 = b.xs[b.begin];
  const double y0 = b.ys[b.begin];
  double in = (x0 >= low) & (x0 <= high) ? 1.0 : 0.0;
  double sum = y0, min = y0, max = y0, twiceArea = 0;
  // Written without branches ("&", not "&&"): the loop then runs on vectors.
#pragma omp simd reduction(+ : in, sum, twiceArea) reduction(min : min) reduction(max : max)
  for (std::size_t i = b.begin + 1; i < b.end; ++i) {
    const double x = b.xs[i];
    const double y = b.ys[i];
    in += (x >= low) & (x <= high) ? 1.0 : 0.0;
    sum += y;
    min = y < min ? y : min;
    max = y > max ? y : max;
    twiceArea += (x - b.xs[i - 1]) * (y + b.ys[i - 1]);
  }
  const double n = static_cast<double>(b.end - b.begin);
  if (in != n || !std::isfinite(sum)) return false;
  if (sums.previousIn) twiceArea += (x0 - sums.previous.x) * (y0 + sums.previous.y);
  const double mean = sum / n;
  sums.spread.Merge({n, mean, SquaresOf(b, n, mean, [](double, double) { return true; })});
  sums.min = std::min(sums.min, min);
  sums.max = std::max(sums.max, max);
  sums.twiceArea += twiceArea;
  sums.previous = {b.xs[b.end - 1], b.ys[b.end - 1]};
  sums.previousIn = true;
  return true;
}

// Sample by sample: gaps skipped, each sample joined to the one before it that is no gap.
void AddSamples(Block b, Bounds range, Sums& sums) {
  double n = 0, sum = 0;
  for (std::size_t i = b.begin; i < b.end; ++i) {
    const Point p{b.xs[i], b.ys[i]};
    if (Gap(p.x, p.y)) continue;
    const bool in = range.Contain(p.x);
    if (in) {
      if (sums.previousIn) sums.twiceArea += (p.x - sums.previous.x) * (p.y + sums.previous.y);
      ++n;
      sum += p.y;
      sums.min = std::min(sums.min, p.y);
      sums.max = std::max(sums.max, p.y);
    }
    sums.previous = p;
    sums.previousIn = in;
  }
  if (n == 0) return;
  const double mean = sum / n;
  sums.spread.Merge({n, mean, SquaresOf(b, n, mean, [&](double x, double y) {
                       return !Gap(x, y) && range.Contain(x);
                     })});
}

Sums SumsOf(const Series& s, Bounds range) {
  Sums sums;
  for (std::size_t begin = 0, size = Size(s); begin < size; begin += kBlock) {
    const Block block{s.xs.data(), s.ys.data(), begin, std::min(size, begin + kBlock)};
    if (!AddWholeBlock(block, range, sums)) AddSamples(block, range, sums);
  }
  return sums;
}

bool InRange(const Series& s, Bounds range, std::size_t i) {
  return !Gap(s.xs[i], s.ys[i]) && range.Contain(s.xs[i]);
}

// The first and the last sample in range, looked for from either end.
std::pair<Point, Point> Ends(const Series& s, Bounds range) {
  std::size_t first = 0;
  while (!InRange(s, range, first)) ++first;
  std::size_t last = Size(s) - 1;
  while (!InRange(s, range, last)) --last;
  return {{s.xs[first], s.ys[first]}, {s.xs[last], s.ys[last]}};
}

}  // namespace

std::optional<Statistics> StatisticsOf(const Series& series, double x1, double x2) {
  const Bounds range{std::min(x1, x2), std::max(x1, x2)};
  const Sums sums = SumsOf(series, range);
  const Spread& spread = sums.spread;
  if (spread.n == 0) return std::nullopt;
  Statistics result;
  result.n = static_cast<std::size_t>(spread.n);
  result.min = sums.min;
  result.max = sums.max;
  result.mean = spread.mean;
  result.standardDeviation = spread.n < 2 ? kNaN : std::sqrt(spread.squares / (spread.n - 1));
  const auto [first, last] = Ends(series, range);
  result.dx = last.x - first.x;
  result.dy = last.y - first.y;
  result.slope = result.dx != 0 ? result.dy / result.dx : kNaN;
  result.area = sums.twiceArea / 2;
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
