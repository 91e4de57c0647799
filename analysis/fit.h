#pragma once
// Curve fits over a range of a series: the models a pupil picks from a list, each with
// its parameters, their standard uncertainties, R², the residual standard deviation and
// the number of points used. Start values are found from the data; nobody types them.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/series.h"

namespace tarvik::analysis {

enum class FitKind {
  Linear,               // y = a·x + b
  Proportional,         // y = a·x
  Quadratic,            // y = a·x² + b·x + c
  Exponential,          // y = a·e^(b·x) + c
  ExponentialNoOffset,  // y = a·e^(b·x)
  Charging,             // y = a·(1 − e^(−b·x))
  Power,                // y = a·x^b
  Sine,                 // y = a·sin(b·x + c) + d
};

// What the window lists: the German name, the formula and the parameters' names.
struct FitModel {
  FitKind kind;
  std::string_view name;                         // e.g. "Exponentiell"
  std::string_view formula;                      // e.g. "y = a·e^(b·x) + c"
  std::span<const std::string_view> parameters;  // "a", "b", …
};

// Every model, in the order the window lists them.
std::span<const FitModel> FitModels();
const FitModel& ModelOf(FitKind kind);

// A fitted or derived quantity with its standard uncertainty and its unit, which follows
// from the units of x and y (a of a linear fit of U against t is in V/s).
struct FitValue {
  std::string name;
  std::string unit;
  double value = 0;
  double uncertainty = 0;
};

struct FitResult {
  FitKind kind = FitKind::Linear;
  Quantity x{};
  Quantity y{};
  double x1 = 0;  // x of the first and the last point used: where to draw the curve
  double x2 = 0;
  std::vector<FitValue> parameters{};  // in the order of the model's parameters
  // τ = 1/|b| of the exponential and charging models, the period T = 2π/b of the sine.
  std::optional<FitValue> derived{};
  // 1 − RSS/Σ(y − ȳ)²; for the proportional fit the uncentred 1 − RSS/Σy², as spreadsheets
  // show for a trendline through the origin (the centred one can be negative there).
  double rSquared = 0;
  double residualSd = 0;  // √(RSS/(n − p)), in the unit of y
  std::size_t n = 0;      // points used: those in the range with both values present
};

// A fit, or the German reason why this model cannot be fitted to these values.
struct FitOutcome {
  std::optional<FitResult> fit;
  std::string refusal;
};

// Fits the model to the points of the series with x1 ≤ x ≤ x2 (either order); gaps are
// skipped. The uncertainties are those of the covariance scaled by RSS/(n − p).
FitOutcome Fit(FitKind kind, const Series& series, double x1, double x2);

// The fitted function's value at x, for drawing the curve.
double Evaluate(const FitResult& fit, double x);

}  // namespace tarvik::analysis
