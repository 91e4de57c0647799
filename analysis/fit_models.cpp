#include "analysis/fit_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "analysis/least_squares.h"

namespace tarvik::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

Start Refuse(std::string_view why) {
  return {{}, std::string(why)};
}

// ---- Helpers the start-value rules share ----------------------------------------------

// y ≈ slope·x + intercept, each point counting with its weight; solved about the mean x,
// so that x far from 0 leaves the two columns apart.
std::optional<std::array<double, 2>> WeightedLine(std::span<const double> x,
                                                  std::span<const double> y,
                                                  std::span<const double> w) {
  double mean = 0;
  for (double v : x) mean += v / static_cast<double>(x.size());
  std::vector<double> design, rhs;
  for (std::size_t i = 0; i < x.size(); ++i) {
    design.insert(design.end(), {w[i] * (x[i] - mean), w[i]});
    rhs.push_back(w[i] * y[i]);
  }
  auto line = SolveLinear(design, rhs, 2);
  if (!line) return std::nullopt;
  const double slope = line->parameters[0];
  return std::array{slope, line->parameters[1] - slope * mean};
}

// ln|y| against u (x or ln x) over the points that have the sign most of them have, for
// models that never change sign. Weighting each point with |y| undoes the logarithm's
// inflation of small, noisy values near zero (the usual y² weighting of a log fit).
// Gives the sign, the slope and the intercept.
std::optional<std::array<double, 3>> LogLine(std::span<const double> u, std::span<const double> y) {
  const auto positives = std::ranges::count_if(y, [](double v) { return v > 0; });
  const auto negatives = std::ranges::count_if(y, [](double v) { return v < 0; });
  const double sign = positives >= negatives ? 1.0 : -1.0;
  std::vector<double> us, logs, weights;
  for (std::size_t i = 0; i < y.size(); ++i) {
    if (sign * y[i] <= 0) continue;
    us.push_back(u[i]);
    logs.push_back(std::log(sign * y[i]));
    weights.push_back(sign * y[i]);
  }
  auto line = WeightedLine(us, logs, weights);
  if (!line) return std::nullopt;
  return std::array{sign, (*line)[0], (*line)[1]};
}

// The rate k of y' = k·(y − c), which both exponentials with an asymptote c obey.
// Integrated from the first point, y − y₀ = k·∫y dx − k·c·(x − x₀): a linear problem in the
// running integral (trapezoids) and x. Unlike a logarithm of y − c₀ it needs no guess of the
// asymptote, so it also works when the recording ends long before the curve levels out.
std::optional<double> IntegralRate(const Points& p) {
  std::vector<double> design;
  double integral = 0;
  for (std::size_t i = 0; i < p.x.size(); ++i) {
    if (i > 0) integral += (p.x[i] - p.x[i - 1]) * (p.y[i] + p.y[i - 1]) / 2;
    design.insert(design.end(), {integral, p.x[i] - p.x.front(), 1.0});
  }
  auto fit = SolveLinear(design, p.y, 3);
  if (!fit) return std::nullopt;
  return fit->parameters[0];
}

// Least squares of y against the given functions of x, the rate already known.
template <std::size_t N, typename Basis>
std::optional<std::vector<double>> Combination(const Points& p, Basis basis) {
  std::vector<double> design;
  design.reserve(p.x.size() * N);
  for (double x : p.x) {
    const std::array<double, N> row = basis(x);
    design.insert(design.end(), row.begin(), row.end());
  }
  auto fit = SolveLinear(design, p.y, N);
  if (!fit) return std::nullopt;
  return fit->parameters;
}

// ---- Exponential y = a·e^(b·x) + c -----------------------------------------------------

double Exponential(double x, std::span<const double> q) {
  return q[0] * std::exp(q[1] * x) + q[2];
}
void ExponentialGradient(double x, std::span<const double> q, std::span<double> d) {
  const double e = std::exp(q[1] * x);
  d[0] = e;
  d[1] = q[0] * x * e;
  d[2] = 1;
}
// b from the integral rule above; then a and c, linear once b is known.
Start ExponentialStart(const Points& p) {
  const auto b = IntegralRate(p);
  if (!b || Flat(*b, p)) return Refuse(kNoExponentialShape);
  const auto ac = Combination<2>(p, [&](double x) { return std::array{std::exp(*b * x), 1.0}; });
  if (!ac) return Refuse(kNoResult);
  return {{(*ac)[0], *b, (*ac)[1]}, {}};
}

// ---- Exponential without offset y = a·e^(b·x) ---------------------------------------------

double ExponentialNoOffset(double x, std::span<const double> q) {
  return q[0] * std::exp(q[1] * x);
}
void ExponentialNoOffsetGradient(double x, std::span<const double> q, std::span<double> d) {
  const double e = std::exp(q[1] * x);
  d[0] = e;
  d[1] = q[0] * x * e;
}
// ln|y| = ln|a| + b·x: the weighted straight line of the logarithm.
Start ExponentialNoOffsetStart(const Points& p) {
  const auto line = LogLine(p.x, p.y);
  if (!line || Flat((*line)[1], p)) return Refuse(kNoExponentialShape);
  const auto [sign, b, lnA] = *line;
  return {{sign * std::exp(lnA), b}, {}};
}

// ---- Charging y = a·(1 − e^(−b·x)) ------------------------------------------------------

double Charging(double x, std::span<const double> q) {
  return q[0] * (1 - std::exp(-q[1] * x));
}
void ChargingGradient(double x, std::span<const double> q, std::span<double> d) {
  const double e = std::exp(-q[1] * x);
  d[0] = 1 - e;
  d[1] = q[0] * x * e;
}
// y' = b·(a − y): the integral rule gives b (its k is −b); then a, linear once b is known.
// The rule does not need the final value, which a recording stopped early never shows.
Start ChargingStart(const Points& p) {
  const auto k = IntegralRate(p);
  if (!k || Flat(*k, p)) return Refuse(kNoExponentialShape);
  const double b = -*k;
  const auto a = Combination<1>(p, [&](double x) { return std::array{1 - std::exp(-b * x)}; });
  if (!a) return Refuse(kNoResult);
  return {{(*a)[0], b}, {}};
}

// ---- Power y = a·x^b ----------------------------------------------------------------------
// Fitted as y = a·e^(b·u) in u = ln x (the row's logX), which saves a logarithm per point and
// evaluation.

// ln|y| = ln|a| + b·ln x: the weighted straight line in the double logarithm.
Start PowerStart(const Points& p) {
  const auto line = LogLine(p.x, p.y);
  if (!line) return Refuse(kNoResult);
  const auto [sign, b, lnA] = *line;
  return {{sign * std::exp(lnA), b}, {}};
}

// ---- Sine y = a·sin(b·x + c) + d --------------------------------------------------------

double Sine(double x, std::span<const double> q) {
  return q[0] * std::sin(q[1] * x + q[2]) + q[3];
}
void SineGradient(double x, std::span<const double> q, std::span<double> d) {
  const double phase = q[1] * x + q[2];
  const double cosine = std::cos(phase);
  d[0] = std::sin(phase);
  d[1] = q[0] * x * cosine;
  d[2] = q[0] * cosine;
  d[3] = 1;
}

struct Level {
  double mean = 0;
  double sd = 0;
};
Level LevelOf(std::span<const double> y) {
  double mean = 0;
  for (double v : y) mean += v;
  mean /= static_cast<double>(y.size());
  double squares = 0;
  for (double v : y) squares += (v - mean) * (v - mean);
  return {mean, std::sqrt(squares / static_cast<double>(y.size()))};
}

// The angular frequency from the upward crossings of the level mean + h, counted only after
// the values were below mean − h (a Schmitt trigger, so noise smaller than h adds none), each
// crossing time interpolated between its two points. The first and the last crossing lie a
// whole number of periods apart. Needs two upward crossings.
std::optional<double> CrossingFrequency(const Points& p, Level level) {
  const double h = level.sd / std::numbers::sqrt2;  // half the amplitude of a clean sine
  bool below = false;
  std::vector<double> crossings;
  for (std::size_t i = 0; i < p.x.size(); ++i) {
    const double v = p.y[i] - level.mean;
    if (v < -h) below = true;
    if (below && v > h && i > 0) {
      const double before = p.y[i - 1] - level.mean;
      crossings.push_back(p.x[i - 1] + (p.x[i] - p.x[i - 1]) * (h - before) / (v - before));
      below = false;
    }
  }
  if (crossings.size() < 2 || crossings.back() <= crossings.front()) return std::nullopt;
  return 2 * kPi * static_cast<double>(crossings.size() - 1) /
         (crossings.back() - crossings.front());
}

// y ≈ A·sin(ω·x) + B·cos(ω·x) + d at a known ω: linear; a·sin(ω·x + c) with a = √(A² + B²),
// c = atan2(B, A). Gives {a, ω, c, d} and the residual sum.
std::optional<std::pair<std::array<double, 4>, double>> SineAt(const Points& p, double omega) {
  std::vector<double> design;
  design.reserve(p.x.size() * 3);
  for (double x : p.x) design.insert(design.end(), {std::sin(omega * x), std::cos(omega * x), 1.0});
  const auto fit = SolveLinear(design, p.y, 3);
  if (!fit) return std::nullopt;
  const auto& q = fit->parameters;
  return std::pair{std::array{std::hypot(q[0], q[1]), omega, std::atan2(q[1], q[0]), q[2]},
                   fit->rss};
}

// Under two periods in the range: the best of a grid of frequencies from a quarter to two
// and a half periods per range, tried on at most 256 of the points.
std::optional<double> GridFrequency(const Points& p) {
  const std::size_t stride = std::max<std::size_t>(1, p.x.size() / 256);
  Points few;
  for (std::size_t i = 0; i < p.x.size(); i += stride) {
    few.x.push_back(p.x[i]);
    few.y.push_back(p.y[i]);
  }
  std::optional<double> best;
  double bestRss = INFINITY;
  for (double periods = 0.25; periods <= 2.5; periods += 0.125) {
    const double omega = 2 * kPi * periods / p.Span();
    const auto fit = SineAt(few, omega);
    if (fit && fit->second < bestRss) {
      bestRss = fit->second;
      best = omega;
    }
  }
  return best;
}

// The frequency from the crossings of the mean (or, under two periods, from a grid); the
// amplitude, phase and offset from a linear fit at that frequency.
Start SineStart(const Points& p) {
  const Level level = LevelOf(p.y);
  if (!(level.sd > 0)) return Refuse(kNoResult);
  auto omega = CrossingFrequency(p, level);
  if (!omega) omega = GridFrequency(p);
  const auto fit = omega ? SineAt(p, *omega) : std::nullopt;
  if (!fit) return Refuse(kNoResult);
  return {{fit->first.begin(), fit->first.end()}, {}};
}

// a·sin(b·x + c) = a·sin(−b·x + π − c) = −a·sin(b·x + c + π): one form with a, b > 0 and
// −π ≤ c ≤ π.
void NormaliseSine(std::span<double> q) {
  if (q[1] < 0) {
    q[1] = -q[1];
    q[2] = kPi - q[2];
  }
  if (q[0] < 0) {
    q[0] = -q[0];
    q[2] += kPi;
  }
  q[2] = std::remainder(q[2], 2 * kPi);
}

// The parameters are named a, b, c, d in the order of the formula.
constexpr std::array<std::string_view, 4> kLetters = {"a", "b", "c", "d"};
constexpr std::span<const std::string_view> Letters(std::size_t count) {
  return std::span(kLetters).first(count);
}

using enum UnitRule;
const std::vector<ModelRow>& Table() {
  static const std::vector<ModelRow> rows = {
      {.face = {FitKind::Linear, "Linear", "y = a·x + b", Letters(2)},
       .units = {YPerX, Y},
       .powers = {1, 0},
       .text = "{a} · {x} + {b}"},
      {.face = {FitKind::Proportional, "Proportional", "y = a·x", Letters(1)},
       .units = {YPerX},
       .powers = {1},
       .text = "{a} · {x}"},
      {.face = {FitKind::Quadratic, "Quadratisch", "y = a·x² + b·x + c", Letters(3)},
       .units = {YPerX2, YPerX, Y},
       .powers = {2, 1, 0},
       .text = "{a} · {x}² + {b} · {x} + {c}"},
      {.face = {FitKind::Exponential, "Exponentiell", "y = a·e^(b·x) + c", Letters(3)},
       .units = {Y, PerX, Y},
       .value = Exponential,
       .gradient = ExponentialGradient,
       .start = ExponentialStart,
       .refuseFlat = true,
       .derivedName = "τ",
       .derivedFactor = 1,
       .text = "{a} · e^({b#} {x/}) + {c}"},
      {.face = {FitKind::ExponentialNoOffset, "Exponentiell ohne Versatz", "y = a·e^(b·x)",
                Letters(2)},
       .units = {Y, PerX},
       .value = ExponentialNoOffset,
       .gradient = ExponentialNoOffsetGradient,
       .start = ExponentialNoOffsetStart,
       .refuseFlat = true,
       .derivedName = "τ",
       .derivedFactor = 1,
       .text = "{a} · e^({b#} {x/})"},
      {.face = {FitKind::Charging, "Aufladung", "y = a·(1 − e^(−b·x))", Letters(2)},
       .units = {Y, PerX},
       .value = Charging,
       .gradient = ChargingGradient,
       .start = ChargingStart,
       .refuseFlat = true,
       .derivedName = "τ",
       .derivedFactor = 1,
       .text = "{a} · (1 − e^(−{b#} {x/}))"},
      // a carries y's unit: x enters as a number in its own unit, y = a·(x/[x])^b.
      {.face = {FitKind::Power, "Potenz", "y = a·x^b", Letters(2)},
       .units = {Y, Plain},
       .logX = true,
       .value = ExponentialNoOffset,
       .gradient = ExponentialNoOffsetGradient,
       .start = PowerStart,
       .text = "{a} · ({x/})^{b#}"},
      {.face = {FitKind::Sine, "Sinus", "y = a·sin(b·x + c) + d", Letters(4)},
       .units = {Y, PerX, Plain, Y},
       .value = Sine,
       .gradient = SineGradient,
       .start = SineStart,
       .normalise = NormaliseSine,
       .derivedName = "T",
       .derivedFactor = 2 * kPi,
       .text = "{a} · sin({b#} {x/} + {c#}) + {d}"},
  };
  return rows;
}

}  // namespace

std::span<const ModelRow> Rows() {
  return Table();
}

const ModelRow& RowOf(FitKind kind) {
  return *std::ranges::find_if(Table(), [&](const ModelRow& r) { return r.face.kind == kind; });
}

double ValueOf(const ModelRow& row, double x, std::span<const double> q) {
  if (row.logX) return x > 0 ? row.value(std::log(x), q) : NAN;
  if (row.powers.empty()) return row.value(x, q);
  double y = 0;
  for (std::size_t i = 0; i < q.size(); ++i) y += q[i] * IntegerPower(x, row.powers[i]);
  return y;
}

bool Flat(double rate, const Points& points) {
  return !(std::abs(rate) * points.Span() >= 1e-3);
}

std::string Wrapped(const std::string& unit) {
  return unit.find_first_of("/·* ") != std::string::npos ? "(" + unit + ")" : unit;
}

namespace {
std::string Per(const std::string& top, const std::string& bottom) {
  if (bottom.empty()) return top;
  return (top.empty()                          ? "1"
          : top.find('/') != std::string::npos ? "(" + top + ")"
                                               : top) +
         "/" + bottom;
}
}  // namespace

std::string UnitOf(UnitRule rule, const Quantity& x, const Quantity& y) {
  switch (rule) {
    case UnitRule::Y:
      return y.unit;
    case UnitRule::YPerX:
      return Per(y.unit, Wrapped(x.unit));
    case UnitRule::YPerX2:
      return Per(y.unit, x.unit.empty() ? "" : Wrapped(x.unit) + "²");
    case UnitRule::PerX:
      return Per("", Wrapped(x.unit));
    case UnitRule::Plain:
      return "";
  }
  return "";
}

std::span<const FitModel> FitModels() {
  static const std::vector<FitModel> faces = [] {
    std::vector<FitModel> out;
    for (const ModelRow& row : Table()) out.push_back(row.face);
    return out;
  }();
  return faces;
}

const FitModel& ModelOf(FitKind kind) {
  return *std::ranges::find(FitModels(), kind, &FitModel::kind);
}

}  // namespace tarvik::analysis
