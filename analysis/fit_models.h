#pragma once
// The table behind the fits: one row per model with its function, its derivatives, how its
// start values are found and how its parameters are presented.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/fit.h"

namespace tarvik::analysis {

// The points of a range: finite, sorted by x.
struct Points {
  std::vector<double> x;
  std::vector<double> y;
  double Span() const { return x.back() - x.front(); }
};

// Start values, or the reason the data cannot have this model's shape.
struct Start {
  std::vector<double> q;
  std::string refusal;
};

// A parameter's unit in terms of the units of x and y.
enum class UnitRule { Y, YPerX, YPerX2, PerX, Plain };

struct ModelRow {
  FitModel face{};
  std::vector<UnitRule> units{};  // one per parameter
  // Models linear in their parameters, y = Σ q_i·x^powers_i, are solved directly; the
  // others have a function, its gradient ∂f/∂q and a start-value rule.
  std::vector<int> powers{};
  // The model is fitted in u = ln x (only x > 0).
  bool logX = false;
  double (*value)(double x, std::span<const double> q) = nullptr;
  void (*gradient)(double x, std::span<const double> q, std::span<double> d) = nullptr;
  Start (*start)(const Points& points) = nullptr;
  // Brings equivalent parameter sets to one form (the sine's amplitude and frequency
  // positive); nullptr where each set is unique.
  void (*normalise)(std::span<double> q) = nullptr;
  // b is a rate: a fit whose |b|·Δx stays below this is a straight line, not this shape.
  bool refuseFlat = false;
  // A quantity derived from b: k/|b| (τ with k = 1, the period T with k = 2π).
  std::string_view derivedName{};
  double derivedFactor = 0;
  // The function written out: {a} is a's value with its unit, {a#} the bare number, {x}
  // x's name and {x/} x divided by its unit ("t/s").
  std::string_view text{};
};

const ModelRow& RowOf(FitKind kind);
std::span<const ModelRow> Rows();

// x^k for the small powers of the polynomials, without the general pow's cost.
inline double IntegerPower(double x, int k) {
  double y = 1;
  for (int i = 0; i < k; ++i) y *= x;
  return y;
}

// f(x; q) of a row, for any kind of row.
double ValueOf(const ModelRow& row, double x, std::span<const double> q);

// A rate b with |b|·Δx below 10⁻³ bends the curve by less than 0,1 % over the range: as far
// as the data can tell, a straight line.
bool Flat(double rate, const Points& points);

// A parameter's unit from those of x and y ("V/s", "1/s", "V/(m/s)²").
std::string UnitOf(UnitRule rule, const Quantity& x, const Quantity& y);
// A unit as a factor or divisor: compound ones in parentheses ("(m/s)").
std::string Wrapped(const std::string& unit);

inline constexpr std::string_view kNoExponentialShape =
    "Die Messwerte haben keinen exponentiellen Verlauf";
inline constexpr std::string_view kNoResult = "Die Anpassung findet kein Ergebnis";
inline constexpr std::string_view kPowerNeedsPositiveX =
    "Die Potenzfunktion braucht positive x-Werte";

}  // namespace tarvik::analysis
