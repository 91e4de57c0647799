#include "analysis/fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace tarvik::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// The models written out again, independently of the library's table.
double Truth(FitKind kind, const std::vector<double>& q, double x) {
  switch (kind) {
    case FitKind::Linear:
      return q[0] * x + q[1];
    case FitKind::Proportional:
      return q[0] * x;
    case FitKind::Quadratic:
      return q[0] * x * x + q[1] * x + q[2];
    case FitKind::Exponential:
      return q[0] * std::exp(q[1] * x) + q[2];
    case FitKind::ExponentialNoOffset:
      return q[0] * std::exp(q[1] * x);
    case FitKind::Charging:
      return q[0] * (1 - std::exp(-q[1] * x));
    case FitKind::Power:
      return q[0] * std::pow(x, q[1]);
    case FitKind::Sine:
      return q[0] * std::sin(q[1] * x + q[2]) + q[3];
  }
  return NAN;
}

struct Case {
  const char* what;
  FitKind kind;
  std::vector<double> q;
  double from, to;
};

// Each model on a range typical of a lesson, with parameters as the pupils' data have them.
const std::vector<Case> kCases = {
    {"linear", FitKind::Linear, {2.5, -1.2}, 0, 10},
    {"proportional", FitKind::Proportional, {0.8}, 0, 10},
    {"quadratic (a fall)", FitKind::Quadratic, {-4.905, 3.0, 1.2}, 0, 1},
    {"exponential decay", FitKind::Exponential, {4.8, -0.35, 0.151}, 0, 15},
    {"exponential growth", FitKind::Exponential, {0.2, 0.8, -1.0}, 0, 5},
    {"exponential without offset, negative", FitKind::ExponentialNoOffset, {-3.0, -1.5}, 0, 3},
    {"charging to the end", FitKind::Charging, {5.0, 2.0}, 0, 4},
    {"charging stopped early", FitKind::Charging, {5.0, 0.2}, 0, 3},
    {"power (a pendulum's period)", FitKind::Power, {2.006, 0.5}, 0.1, 2},
    {"power, falling", FitKind::Power, {12.0, -2.0}, 1, 10},
    {"sine over many periods", FitKind::Sine, {2.0, 2 * kPi * 1.3, 0.7, 0.1}, 0, 10},
    {"sine over one and a half periods", FitKind::Sine, {1.5, 2 * kPi * 0.15, -2.0, 0.5}, 0, 10},
    {"sine at 8 points per period", FitKind::Sine, {1.0, 2 * kPi * 3.0, 1.0, 0.2}, 0, 8.3},
    {"decay from t = 5 s on", FitKind::Exponential, {4.8, -0.35, 0.151}, 5, 20},
    {"growth without offset", FitKind::ExponentialNoOffset, {0.01, 2.0}, 0, 3},
};

struct Data {
  std::vector<double> x, y;
  Series AsSeries() const { return {{"t", "s"}, {"U", "V"}, x, y}; }
};

Data Sample(const Case& c, std::size_t n, double noise, unsigned seed = 7) {
  std::mt19937 random(seed);
  std::normal_distribution<double> gauss(0.0, noise);
  Data d;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = c.from + (c.to - c.from) * static_cast<double>(i) / (n - 1);
    d.x.push_back(x);
    d.y.push_back(Truth(c.kind, c.q, x) + (noise > 0 ? gauss(random) : 0.0));
  }
  return d;
}

FitResult FitOrFail(FitKind kind, const Data& d) {
  const auto [lo, hi] = std::ranges::minmax(d.x);
  const FitOutcome outcome = Fit(kind, d.AsSeries(), lo, hi);
  EXPECT_EQ(outcome.refusal, "");
  return outcome.fit.value_or(FitResult{});
}

// On noisy data every model finds its parameters within their uncertainties, and those
// uncertainties are small enough to mean something.
TEST(Fit, RecoversParametersWithinUncertaintiesFromNoisyData) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const double noise = 0.02;
    const FitResult fit = FitOrFail(c.kind, Sample(c, 200, noise));
    ASSERT_EQ(fit.parameters.size(), c.q.size());
    for (std::size_t i = 0; i < c.q.size(); ++i) {
      const FitValue& p = fit.parameters[i];
      EXPECT_LE(std::abs(p.value - c.q[i]), 4 * p.uncertainty) << p.name << " = " << p.value;
      EXPECT_GT(p.uncertainty, 0) << p.name;
      EXPECT_LT(p.uncertainty, 0.05 * std::abs(c.q[i])) << p.name;
    }
    EXPECT_EQ(fit.n, 200u);
    EXPECT_NEAR(fit.residualSd, noise, 0.2 * noise);
    EXPECT_GT(fit.rSquared, 0.98);
  }
}

// Without noise the fit is the model itself, to nearly the last digit, and Evaluate draws it.
TEST(Fit, ReproducesExactDataAndEvaluatesTheCurve) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const FitResult fit = FitOrFail(c.kind, Sample(c, 100, 0));
    for (std::size_t i = 0; i < c.q.size(); ++i)
      EXPECT_NEAR(fit.parameters[i].value, c.q[i], 1e-8 * std::max(1.0, std::abs(c.q[i])));
    for (double x : {c.from, (c.from + c.to) / 2, c.to * 1.1}) {
      const double y = Truth(c.kind, c.q, x);
      EXPECT_NEAR(Evaluate(fit, x), y, 1e-8 * std::max(1.0, std::abs(y))) << "x = " << x;
    }
  }
}

// x around 10⁶ with x² around 10¹²: the columns 1, x and x² are parallel to 12 digits, so
// a straight solve loses every digit of the quadratic's parameters. What the data can tell
// is each term q_i·x^k to the digits of the largest term at the data, about 10 of them.
TEST(Fit, ModelsLinearInTheirParametersStayExactForBadlyScaledX) {
  const double x0 = 1e6;
  const std::vector<Case> cases = {
      {"linear", FitKind::Linear, {0.5, 3.0}, x0, x0 + 100},
      {"proportional", FitKind::Proportional, {2.5}, x0, x0 + 100},
      // y = 3·10⁻³·(x − 10⁶)² + 2·(x − 10⁶) + 5, multiplied out
      {"quadratic", FitKind::Quadratic, {3e-3, 2 - 6e3, 3e9 - 2e6 + 5}, x0, x0 + 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data d;
    for (int i = 0; i <= 100; ++i) {
      const double u = i;  // x − 10⁶, exact
      d.x.push_back(x0 + u);
      d.y.push_back(c.kind == FitKind::Quadratic ? 3e-3 * u * u + 2 * u + 5
                                                 : Truth(c.kind, c.q, x0 + u));
    }
    const FitResult fit = FitOrFail(c.kind, d);
    const std::size_t k = c.q.size();
    double largest = 0;  // the largest term q_i·x0^(k−1−i) at the data
    for (std::size_t i = 0; i < k; ++i)
      largest = std::max(largest, std::abs(c.q[i]) * std::pow(x0, k - 1 - i));
    for (std::size_t i = 0; i < k; ++i)
      EXPECT_NEAR(fit.parameters[i].value, c.q[i], 1e-10 * largest / std::pow(x0, k - 1 - i))
          << fit.parameters[i].name;
    EXPECT_LT(fit.residualSd, 1e-6);
  }
}

// An X-y recording comes in the order the pupil turned the knob, not sorted by x.
TEST(Fit, OrderOfThePointsDoesNotMatter) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Data sorted = Sample(c, 150, 0.02);
    Data shuffled = sorted;
    std::vector<std::size_t> order(sorted.x.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(3));
    for (std::size_t i = 0; i < order.size(); ++i) {
      shuffled.x[i] = sorted.x[order[i]];
      shuffled.y[i] = sorted.y[order[i]];
    }
    const FitResult a = FitOrFail(c.kind, sorted), b = FitOrFail(c.kind, shuffled);
    for (std::size_t i = 0; i < c.q.size(); ++i)
      EXPECT_NEAR(a.parameters[i].value, b.parameters[i].value,
                  1e-9 * std::max(1.0, std::abs(a.parameters[i].value)));
  }
}

TEST(Fit, UsesOnlyTheRangeAndSkipsGaps) {
  // A line up to x = 5, then a jump: the range [0, 5] sees only the line.
  Data d;
  for (int i = 0; i <= 10; ++i) {
    d.x.push_back(i);
    d.y.push_back(i <= 5 ? 2.0 * i + 1 : 100.0);
  }
  d.y[1] = INFINITY;
  d.y[2] = NAN;
  d.x[3] = NAN;
  const FitOutcome outcome = Fit(FitKind::Linear, d.AsSeries(), 5, 0);  // either order
  ASSERT_TRUE(outcome.fit);
  EXPECT_EQ(outcome.fit->n, 3u);  // x = 0, 4, 5
  EXPECT_DOUBLE_EQ(outcome.fit->x1, 0);
  EXPECT_DOUBLE_EQ(outcome.fit->x2, 5);
  EXPECT_NEAR(outcome.fit->parameters[0].value, 2, 1e-12);
  EXPECT_NEAR(outcome.fit->parameters[1].value, 1, 1e-12);
}

Data Points(std::vector<double> x, std::vector<double> y) {
  return {std::move(x), std::move(y)};
}

Data Line(std::size_t n, double from, double to) {
  return Sample({"line", FitKind::Linear, {0.7, 2.0}, from, to}, n, 0);
}

// A fit that cannot work says why instead of returning numbers.
TEST(Fit, RefusesWhatCannotWorkAndSaysWhy) {
  const std::string tooFew = "Zu wenige Messpunkte für diese Funktion";
  const std::string notExponential = "Die Messwerte haben keinen exponentiellen Verlauf";
  const Data constant = Points({0, 1, 2, 3, 4, 5}, {3, 3, 3, 3, 3, 3});
  const struct {
    const char* what;
    FitKind kind;
    Data data;
    std::string refusal;
  } cases[] = {
      {"two points for a line", FitKind::Linear, Line(2, 0, 1), tooFew},
      {"three points for a parabola", FitKind::Quadratic, Line(3, 0, 1), tooFew},
      {"a parabola through two x", FitKind::Quadratic,
       Points({1, 1, 1, 2, 2, 2}, {1, 2, 3, 4, 5, 6}), tooFew},
      {"four points for a sine", FitKind::Sine, Line(4, 0, 1), tooFew},
      {"one point through the origin", FitKind::Proportional, Line(1, 1, 1), tooFew},
      {"only gaps", FitKind::Linear, Points({0, 1, 2, 3}, {NAN, NAN, NAN, NAN}), tooFew},
      {"power with negative x", FitKind::Power, Line(20, -1, 5),
       "Die Potenzfunktion braucht positive x-Werte"},
      {"power with x = 0", FitKind::Power, Line(20, 0, 5),
       "Die Potenzfunktion braucht positive x-Werte"},
      {"exponential through a line", FitKind::Exponential, Line(50, 0, 10), notExponential},
      {"exponential through a constant", FitKind::Exponential, constant, notExponential},
      {"charging through a line", FitKind::Charging, Line(50, 0, 10), notExponential},
      {"exponential without offset through a constant", FitKind::ExponentialNoOffset, constant,
       notExponential},
      {"sine through a constant", FitKind::Sine, constant, "Die Anpassung findet kein Ergebnis"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FitOutcome outcome = Fit(c.kind, c.data.AsSeries(), -1e9, 1e9);
    EXPECT_FALSE(outcome.fit);
    EXPECT_EQ(outcome.refusal, c.refusal);
  }
}

// The parameters' units follow from those of x and y.
TEST(Fit, GivesEachParameterItsUnit) {
  const struct {
    FitKind kind;
    std::vector<std::string> units;
    std::string derived;  // "name unit", empty without
  } cases[] = {
      {FitKind::Linear, {"V/s", "V"}, ""},
      {FitKind::Proportional, {"V/s"}, ""},
      {FitKind::Quadratic, {"V/s²", "V/s", "V"}, ""},
      {FitKind::Exponential, {"V", "1/s", "V"}, "τ s"},
      {FitKind::ExponentialNoOffset, {"V", "1/s"}, "τ s"},
      {FitKind::Charging, {"V", "1/s"}, "τ s"},
      {FitKind::Power, {"V", ""}, ""},
      {FitKind::Sine, {"V", "1/s", "", "V"}, "T s"},
  };
  for (const auto& c : cases) {
    const Case* data = &*std::ranges::find(kCases, c.kind, &Case::kind);
    SCOPED_TRACE(data->what);
    const FitResult fit = FitOrFail(c.kind, Sample(*data, 50, 0.01));
    std::vector<std::string> units;
    for (const FitValue& p : fit.parameters) units.push_back(p.unit);
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(fit.derived ? fit.derived->name + " " + fit.derived->unit : "", c.derived);
  }
  // Compound units go into parentheses; a missing unit leaves its place empty.
  const Data d = Line(10, 0, 1);
  const Series speed{{"v", "m/s"}, {"F", "N"}, d.x, d.y};
  EXPECT_EQ(Fit(FitKind::Quadratic, speed, 0, 1).fit->parameters[0].unit, "N/(m/s)²");
  const Series plain{{"n", ""}, {"U", "V"}, d.x, d.y};
  EXPECT_EQ(Fit(FitKind::Linear, plain, 0, 1).fit->parameters[0].unit, "V");
  const Series inverse{{"t", "s"}, {"N", ""}, d.x, d.y};
  EXPECT_EQ(Fit(FitKind::Linear, inverse, 0, 1).fit->parameters[0].unit, "1/s");
}

// τ = 1/|b| and the period 2π/b, their uncertainties propagated from b's.
TEST(Fit, DerivesTimeConstantAndPeriod) {
  for (FitKind kind : {FitKind::Exponential, FitKind::Charging, FitKind::Sine}) {
    const Case* c = &*std::ranges::find(kCases, kind, &Case::kind);
    SCOPED_TRACE(c->what);
    const FitResult fit = FitOrFail(kind, Sample(*c, 100, 0.02));
    const FitValue& b = fit.parameters[1];
    const double k = kind == FitKind::Sine ? 2 * kPi : 1.0;
    ASSERT_TRUE(fit.derived);
    EXPECT_DOUBLE_EQ(fit.derived->value, k / std::abs(b.value));
    EXPECT_DOUBLE_EQ(fit.derived->uncertainty, k * b.uncertainty / (b.value * b.value));
  }
}

// Through the origin R² is the uncentred 1 − RSS/Σy², as spreadsheets show it for a
// trendline with intercept 0; the centred one would be negative for these data.
TEST(Fit, ProportionalRSquaredIsUncentred) {
  const Data d = Points({1, 2, 3, 4, 5}, {12, 13, 15, 17, 19});
  double xy = 0, xx = 0, yy = 0;
  for (std::size_t i = 0; i < d.x.size(); ++i) {
    xy += d.x[i] * d.y[i];
    xx += d.x[i] * d.x[i];
    yy += d.y[i] * d.y[i];
  }
  const double a = xy / xx;
  double rss = 0;
  for (std::size_t i = 0; i < d.x.size(); ++i) rss += std::pow(d.y[i] - a * d.x[i], 2);
  const FitResult fit = FitOrFail(FitKind::Proportional, d);
  EXPECT_NEAR(fit.parameters[0].value, a, 1e-12);
  EXPECT_NEAR(fit.rSquared, 1 - rss / yy, 1e-12);
  EXPECT_NEAR(fit.residualSd, std::sqrt(rss / 4), 1e-12);
  // The line with an intercept: the usual centred R².
  const FitResult line = FitOrFail(FitKind::Linear, d);
  EXPECT_NEAR(line.rSquared, 0.98780487804878, 1e-12);  // S_xy²/(S_xx·S_yy) = 81/82
}

// The sine's parameters come in one form: a, b > 0 and −π ≤ c ≤ π, whatever sign the data's
// formula was written with: −2·sin(−3x + 0,5) + 1 = 2·sin(3x − 0,5) + 1.
TEST(Fit, SineComesWithPositiveAmplitudeAndFrequency) {
  Data d;
  for (int i = 0; i <= 200; ++i) {
    d.x.push_back(i * 0.05);
    d.y.push_back(-2 * std::sin(-3 * d.x.back() + 0.5) + 1);
  }
  const FitResult fit = FitOrFail(FitKind::Sine, d);
  const std::vector<double> expected = {2, 3, -0.5, 1};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(fit.parameters[i].value, expected[i], 1e-9);
}

// A power curve has no values at x ≤ 0: the drawn curve leaves a gap there.
TEST(Fit, PowerCurveHasNoValueAtNonPositiveX) {
  const Case* c = &*std::ranges::find(kCases, FitKind::Power, &Case::kind);
  const FitResult fit = FitOrFail(FitKind::Power, Sample(*c, 50, 0));
  EXPECT_TRUE(std::isnan(Evaluate(fit, 0)));
  EXPECT_TRUE(std::isnan(Evaluate(fit, -1)));
  EXPECT_NEAR(Evaluate(fit, 4), 2.006 * 2, 1e-9);
}

TEST(Fit, ListsTheModelsInTheWindowsOrder) {
  std::vector<std::string> names, formulas;
  for (const FitModel& m : FitModels()) {
    names.emplace_back(m.name);
    formulas.emplace_back(m.formula);
    EXPECT_EQ(&ModelOf(m.kind), &m);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Linear", "Proportional", "Quadratisch",
                                             "Exponentiell", "Exponentiell ohne Versatz",
                                             "Aufladung", "Potenz", "Sinus"}));
  EXPECT_EQ(formulas,
            (std::vector<std::string>{"y = a·x + b", "y = a·x", "y = a·x² + b·x + c",
                                      "y = a·e^(b·x) + c", "y = a·e^(b·x)", "y = a·(1 − e^(−b·x))",
                                      "y = a·x^b", "y = a·sin(b·x + c) + d"}));
  EXPECT_EQ(ModelOf(FitKind::Sine).parameters.size(), 4u);
}

}  // namespace
}  // namespace tarvik::analysis
