/*
 * Fits one model to the finite points of a series in an x range. Fit gathers and sorts the points
 * and checks there are enough. Polynomials are then solved linearly in a scaled variable; other
 * models are solved iteratively from start values the row supplies. The ModelRow from RowOf
 * decides everything: powers, logX, start, normalise, refuseFlat and the derived value. ResultOf
 * turns the solution into named values with units, uncertainties, R² and residual spread. Evaluate
 * recomputes the curve from those values.
 */
#include "analysis/fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "analysis/fit_models.h"
#include "analysis/least_squares.h"

namespace tarvik::analysis {
namespace {

// The finite points with x1 ≤ x ≤ x2, sorted by x (an X-y recording need not be).
Points PointsIn(const Series& series, double x1, double x2) {
  const double lo = std::min(x1, x2), hi = std::max(x1, x2);
  Points p;
  const std::size_t n = std::min(series.xs.size(), series.ys.size());
  p.x.reserve(n);
  p.y.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double x = series.xs[i], y = series.ys[i];
    if (std::isfinite(x) && std::isfinite(y) && x >= lo && x <= hi) {
      p.x.push_back(x);
      p.y.push_back(y);
    }
  }
  // Sorting lets EnoughPoints count distinct x by neighbours and makes front/back the range ends.
  // The stable sort keeps equal x in their recorded order.
  if (!std::ranges::is_sorted(p.x)) {
    std::vector<std::size_t> order(p.x.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return p.x[i]; });
    Points sorted;
    for (std::size_t i : order) {
      sorted.x.push_back(p.x[i]);
      sorted.y.push_back(p.y[i]);
    }
    p = std::move(sorted);
  }
  return p;
}

// p parameters need more than p points (else nothing is left to judge the fit by) at p
// different x at least.
bool EnoughPoints(const Points& p, std::size_t parameters) {
  // Example with three parameters: x = 1, 1, 2, 2 passes this count but has only two distinct x,
  // so it is refused.
  if (p.x.size() <= parameters) return false;
  std::size_t distinct = 1;
  for (std::size_t i = 1; i < p.x.size() && distinct < parameters; ++i)
    if (p.x[i] != p.x[i - 1]) ++distinct;
  return distinct >= parameters;
}

double Binomial(int n, int k) {
  double b = 1;
  // Multiplicative form: C(4,2) goes 3/1 = 3, then 3·4/2 = 6.
  for (int i = 1; i <= k; ++i) b = b * (n - k + i) / i;
  return b;
}

// A polynomial solved in t = (x − m)/s, m the mean of x (when the model has a constant to
// absorb the shift) and s the largest |x − m|: then x around 10⁶ does not make the columns
// 1, x, x² nearly parallel. Its coefficients c_j of t^j go back to those of x^k through
// t^j = s^−j·Σ_k C(j,k)·x^k·(−m)^(j−k), the covariance with them: T·C·Tᵀ.
std::optional<LeastSquares> SolvePolynomial(const std::vector<int>& powers, const Points& p) {
  const std::size_t n = p.x.size(), k = powers.size();
  // Only a model with a constant term may be shifted by m. The proportional fit has none, so its t
  // is x/s alone.
  const bool centre = std::ranges::count(powers, 0) > 0;
  const double m = centre ? std::accumulate(p.x.begin(), p.x.end(), 0.0) / n : 0.0;
  double s = 0;
  for (double x : p.x) s = std::max(s, std::abs(x - m));
  // s is zero when every x is equal, and then no scaled column exists.
  if (!(s > 0)) return std::nullopt;

  std::vector<double> design(n * k);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < k; ++j)
      design[i * k + j] = IntegerPower((p.x[i] - m) / s, powers[j]);
  auto fit = SolveLinear(design, p.y, k);
  if (!fit) return std::nullopt;

  std::vector<double> t(k * k, 0.0);  // row: power of x, column: power of t
  for (std::size_t row = 0; row < k; ++row)
    for (std::size_t col = 0; col < k; ++col) {
      const int xk = powers[row], tj = powers[col];
      // For powers {1, 0}: the x¹ coefficient gets c₁/s, and the constant gets c₀ − c₁·m/s.
      if (xk <= tj) t[row * k + col] = Binomial(tj, xk) * std::pow(s, -tj) * std::pow(-m, tj - xk);
    }
  LeastSquares back{std::vector<double>(k, 0.0), std::vector<double>(k * k, 0.0), fit->rss};
  for (std::size_t r = 0; r < k; ++r)
    for (std::size_t j = 0; j < k; ++j) back.parameters[r] += t[r * k + j] * fit->parameters[j];
  for (std::size_t r = 0; r < k; ++r)
    for (std::size_t c = 0; c < k; ++c)
      for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = 0; j < k; ++j)
          back.covariance[r * k + c] += t[r * k + i] * fit->covariance[i * k + j] * t[c * k + j];
  return back;
}

std::optional<LeastSquares> SolveModel(const ModelRow& row, const Points& p,
                                       std::span<const double> start) {
  const std::size_t k = row.face.parameters.size();
  NonlinearProblem problem{
      .n = p.x.size(),
      .p = k,
      .residuals =
          [&](std::span<const double> q, std::span<double> r) {
            // The lambdas capture p and row by reference; SolveNonlinear runs before they go out
            // of scope.
            for (std::size_t i = 0; i < p.x.size(); ++i) r[i] = row.value(p.x[i], q) - p.y[i];
          },
      .jacobian =
          [&](std::span<const double> q, std::span<double> j) {
            for (std::size_t i = 0; i < p.x.size(); ++i)
              row.gradient(p.x[i], q, j.subspan(i * k, k));
          },
  };
  return SolveNonlinear(problem, start);
}

// ---- The result --------------------------------------------------------------------

double RSquared(const ModelRow& row, const Points& p, double rss) {
  const bool throughOrigin = row.face.kind == FitKind::Proportional;
  const double mean =
      throughOrigin ? 0.0 : std::accumulate(p.y.begin(), p.y.end(), 0.0) / p.y.size();
  double total = 0;
  for (double y : p.y) total += (y - mean) * (y - mean);
  // All y equal (all zero for the proportional fit) leaves no spread to explain, and that counts
  // as a perfect fit.
  return total > 0 ? 1 - rss / total : 1.0;
}

FitResult ResultOf(const ModelRow& row, const Series& series, const Points& p,
                   const LeastSquares& solution, double x1, double x2) {
  const std::size_t k = row.face.parameters.size();
  FitResult r{.kind = row.face.kind, .x = series.x, .y = series.y, .x1 = x1, .x2 = x2};
  for (std::size_t i = 0; i < k; ++i)
    r.parameters.push_back({std::string(row.face.parameters[i]),
                            UnitOf(row.units[i], series.x, series.y), solution.parameters[i],
                            std::sqrt(std::max(0.0, solution.covariance[i * k + i]))});
  if (!row.derivedName.empty()) {
    // The derived value comes from b, the second parameter: τ = 1/|b|, T = 2π/|b|. Its uncertainty
    // is factor·σ_b/b², so b = π gives T = 2.
    const FitValue& b = r.parameters[1];
    r.derived =
        FitValue{std::string(row.derivedName), series.x.unit, row.derivedFactor / std::abs(b.value),
                 row.derivedFactor * b.uncertainty / (b.value * b.value)};
  }
  r.rSquared = RSquared(row, p, solution.rss);
  // n − k is at least 1 because EnoughPoints required more points than parameters.
  r.residualSd = std::sqrt(solution.rss / static_cast<double>(p.x.size() - k));
  r.n = p.x.size();
  return r;
}

FitOutcome Refused(std::string_view why) {
  return {std::nullopt, std::string(why)};
}

}  // namespace

FitOutcome Fit(FitKind kind, const Series& series, double x1, double x2) {
  const ModelRow& row = RowOf(kind);
  Points p = PointsIn(series, x1, x2);
  if (!EnoughPoints(p, row.face.parameters.size()))
    return Refused("Zu wenige Messpunkte für diese Funktion");
  // The range ends are taken before the logarithm, so x1 and x2 stay in the series' own x.
  const double first = p.x.front(), last = p.x.back();
  if (row.logX) {
    // The points are sorted, so a positive first x makes every x positive.
    if (first <= 0) return Refused(kPowerNeedsPositiveX);
    for (double& x : p.x) x = std::log(x);
  }

  std::optional<LeastSquares> solution;
  if (!row.powers.empty()) {
    solution = SolvePolynomial(row.powers, p);
  } else {
    const Start start = row.start(p);
    if (!start.refusal.empty()) return Refused(start.refusal);
    solution = SolveModel(row, p, start.q);
  }
  if (!solution) return Refused(kNoResult);
  // Normalising first makes the flatness test see b with its final sign.
  if (row.normalise) row.normalise(solution->parameters);
  if (row.refuseFlat && Flat(solution->parameters[1], p)) return Refused(kNoExponentialShape);
  return {ResultOf(row, series, p, *solution, first, last), {}};
}

double Evaluate(const FitResult& fit, double x) {
  // Missing parameters stay zero, and k never exceeds the four slots.
  std::array<double, 4> q{};  // no model has more parameters
  const std::size_t k = std::min(q.size(), fit.parameters.size());
  for (std::size_t i = 0; i < k; ++i) q[i] = fit.parameters[i].value;
  return ValueOf(RowOf(fit.kind), x, std::span(q).first(k));
}

}  // namespace tarvik::analysis
