#pragma once
// Least squares through GSL, behind a face that knows no GSL type: the fits hand over
// their design matrix or their residual and Jacobian as plain arrays.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tarvik::analysis {

struct LeastSquares {
  std::vector<double> parameters;
  std::vector<double> covariance;  // p × p, row-major, scaled by RSS/(n − p)
  double rss = 0;                  // residual sum of squares
};

// y ≈ X·c for the n × p design matrix X (row-major) by the normal equations, which need
// well-conditioned columns; nullopt when X is (nearly) rank-deficient or the solution is
// not finite.
std::optional<LeastSquares> SolveLinear(std::span<const double> design, std::span<const double> y,
                                        std::size_t p);

// The model a nonlinear fit minimises Σ r_i² of: for parameters q it writes the n
// residuals r_i = f(x_i; q) − y_i, and the n × p Jacobian ∂r_i/∂q_j row-major.
struct NonlinearProblem {
  std::size_t n = 0;
  std::size_t p = 0;
  std::function<void(std::span<const double> q, std::span<double> residuals)> residuals;
  std::function<void(std::span<const double> q, std::span<double> jacobian)> jacobian;
};

// Trust-region Levenberg–Marquardt from the start values; nullopt when it does not
// converge or ends on non-finite values.
std::optional<LeastSquares> SolveNonlinear(const NonlinearProblem& problem,
                                           std::span<const double> start);

}  // namespace tarvik::analysis
