// The one file that speaks to GSL.
#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_multilarge.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/least_squares.h"

namespace tarvik::analysis {
namespace {

// GSL's default reaction to an error is abort(); a fit that fails must only say so.
void KeepGslQuiet() {
  static const bool quiet = (gsl_set_error_handler_off(), true);
  (void)quiet;
}

template <typename T, void (*Free)(T*)>
struct Freeing {
  void operator()(T* p) const { Free(p); }
};
using Matrix = std::unique_ptr<gsl_matrix, Freeing<gsl_matrix, gsl_matrix_free>>;
using Vector = std::unique_ptr<gsl_vector, Freeing<gsl_vector, gsl_vector_free>>;
using LinearWork =
    std::unique_ptr<gsl_multilarge_linear_workspace,
                    Freeing<gsl_multilarge_linear_workspace, gsl_multilarge_linear_free>>;
using NonlinearWork =
    std::unique_ptr<gsl_multifit_nlinear_workspace,
                    Freeing<gsl_multifit_nlinear_workspace, gsl_multifit_nlinear_free>>;

bool AllFinite(const LeastSquares& s) {
  auto finite = [](double v) { return std::isfinite(v); };
  return std::isfinite(s.rss) && std::ranges::all_of(s.parameters, finite) &&
         std::ranges::all_of(s.covariance, finite);
}

std::vector<double> Copy(const gsl_vector* v) {
  return {v->data, v->data + v->size};
}

std::vector<double> Copy(const gsl_matrix* m) {
  std::vector<double> out;
  out.reserve(m->size1 * m->size2);
  for (std::size_t i = 0; i < m->size1; ++i)
    for (std::size_t j = 0; j < m->size2; ++j) out.push_back(gsl_matrix_get(m, i, j));
  return out;
}

// The inverse of a Gram matrix G = AᵀA given by its lower triangle, in place. Scaled to a
// unit diagonal first (parameters of very different size, 239 V and 5,5·10⁻⁴ 1/s, would
// otherwise cost the Cholesky factorisation most of its digits).
bool InvertGram(gsl_matrix* g) {
  const std::size_t p = g->size1;
  std::vector<double> scale(p);
  for (std::size_t i = 0; i < p; ++i) scale[i] = std::sqrt(gsl_matrix_get(g, i, i));
  if (!std::ranges::all_of(scale, [](double d) { return d > 0 && std::isfinite(d); })) return false;
  for (std::size_t i = 0; i < p; ++i)
    for (std::size_t j = 0; j <= i; ++j)
      gsl_matrix_set(g, i, j, gsl_matrix_get(g, i, j) / (scale[i] * scale[j]));
  if (gsl_linalg_cholesky_decomp1(g) != GSL_SUCCESS || gsl_linalg_cholesky_invert(g) != GSL_SUCCESS)
    return false;
  for (std::size_t i = 0; i < p; ++i)
    for (std::size_t j = 0; j < p; ++j)
      gsl_matrix_set(g, i, j, gsl_matrix_get(g, i, j) / (scale[i] * scale[j]));
  return true;
}

double SumOfSquares(const gsl_multifit_nlinear_workspace* work) {
  double sum = 0;
  gsl_blas_ddot(gsl_multifit_nlinear_residual(work), gsl_multifit_nlinear_residual(work), &sum);
  return sum;
}

// Iterates to the minimum. GSL's step test (|Δq| ≤ 10⁻¹⁰·|q|) is one end; the other is a
// step that lowers the sum of squares S by less than 10⁻⁹·S. Such a step moved the
// parameters by about 10⁻⁴·√n of their uncertainty, and the next one would gain less than
// the rounding of S resolves on many points: GSL would try some fifteen steps, each a full
// evaluation, before it gave up. "No progress" is the same minimum, reached to the last
// digit (data that fit the model exactly).
bool Converge(gsl_multifit_nlinear_workspace* work) {
  constexpr int maxIterations = 200;
  constexpr double xtol = 1e-10, gtol = 1e-10, ftol = 0, floor = 1e-9;
  double before = SumOfSquares(work);
  for (int i = 0; i < maxIterations; ++i) {
    const int status = gsl_multifit_nlinear_iterate(work);
    if (status == GSL_ENOPROG) return true;
    if (status != GSL_SUCCESS) return false;
    int info = 0;
    if (gsl_multifit_nlinear_test(xtol, gtol, ftol, &info, work) == GSL_SUCCESS && info != 0)
      return true;
    const double now = SumOfSquares(work);
    if (!std::isfinite(now)) return false;
    if (before - now <= floor * now) return true;
    before = now;
  }
  return false;
}

// The nonlinear problem as GSL calls it back: spans over GSL's own storage.
int Residuals(const gsl_vector* q, void* problem, gsl_vector* f) {
  auto& model = *static_cast<const NonlinearProblem*>(problem);
  model.residuals({q->data, q->size}, {f->data, f->size});
  return GSL_SUCCESS;
}

int Jacobian(const gsl_vector* q, void* problem, gsl_matrix* j) {
  auto& model = *static_cast<const NonlinearProblem*>(problem);
  model.jacobian({q->data, q->size}, {j->data, j->size1 * j->size2});
  return GSL_SUCCESS;
}

}  // namespace

std::optional<LeastSquares> SolveLinear(std::span<const double> design, std::span<const double> y,
                                        std::size_t p) {
  KeepGslQuiet();
  const std::size_t n = y.size();
  if (p == 0 || n <= p || design.size() != n * p) return std::nullopt;
  // The normal equations XᵀX·c = Xᵀy by GSL's balanced Cholesky: for thousands of rows and
  // a few columns ten times faster than its SVD. They square X's condition number, so the
  // fits hand over well-conditioned columns (centred and scaled powers of x).
  auto x = gsl_matrix_const_view_array(design.data(), n, p);
  auto yv = gsl_vector_const_view_array(y.data(), n);
  LinearWork work(gsl_multilarge_linear_alloc(gsl_multilarge_linear_normal, p));
  Vector c(gsl_vector_alloc(p));
  double rnorm = 0, snorm = 0, rcond = 0;
  // GSL only reads X and y with this method, although its signature does not say so.
  if (gsl_multilarge_linear_accumulate(const_cast<gsl_matrix*>(&x.matrix),
                                       const_cast<gsl_vector*>(&yv.vector),
                                       work.get()) != GSL_SUCCESS ||
      gsl_multilarge_linear_solve(0.0, c.get(), &rnorm, &snorm, work.get()) != GSL_SUCCESS ||
      gsl_multilarge_linear_rcond(&rcond, work.get()) != GSL_SUCCESS)
    return std::nullopt;
  // Columns parallel to the last digits (a constant fitted by a rate and an offset) leave
  // only rounding noise to solve.
  if (!(rcond > 1e-13)) return std::nullopt;

  LeastSquares out{Copy(c.get()), {}, 0};
  // The residuals themselves: rnorm from the normal equations cancels digits on a close fit.
  for (std::size_t i = 0; i < n; ++i) {
    double r = y[i];
    for (std::size_t j = 0; j < p; ++j) r -= design[i * p + j] * out.parameters[j];
    out.rss += r * r;
  }
  // The covariance s²·(XᵀX)⁻¹, from the XᵀX GSL keeps in its lower triangle.
  Matrix inverse(gsl_matrix_alloc(p, p));
  gsl_matrix_tricpy(CblasLower, CblasNonUnit, inverse.get(),
                    gsl_multilarge_linear_matrix_ptr(work.get()));
  if (!InvertGram(inverse.get())) return std::nullopt;
  gsl_matrix_scale(inverse.get(), out.rss / static_cast<double>(n - p));
  out.covariance = Copy(inverse.get());
  if (!AllFinite(out)) return std::nullopt;
  return out;
}

std::optional<LeastSquares> SolveNonlinear(const NonlinearProblem& problem,
                                           std::span<const double> start) {
  KeepGslQuiet();
  const std::size_t n = problem.n, p = problem.p;
  if (p == 0 || n <= p || start.size() != p) return std::nullopt;

  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = Residuals;
  fdf.df = Jacobian;
  fdf.n = n;
  fdf.p = p;
  fdf.params = const_cast<NonlinearProblem*>(&problem);
  // Levenberg–Marquardt in a trust region; for n ≫ p the normal equations by Cholesky are
  // several times cheaper than a QR of the n × p Jacobian and just as accurate at the few
  // parameters these models have.
  auto settings = gsl_multifit_nlinear_default_parameters();
  settings.trs = gsl_multifit_nlinear_trs_lm;
  settings.solver = gsl_multifit_nlinear_solver_cholesky;
  NonlinearWork work(gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, n, p));

  auto q0 = gsl_vector_const_view_array(start.data(), p);
  if (gsl_multifit_nlinear_init(&q0.vector, &fdf, work.get()) != GSL_SUCCESS) return std::nullopt;
  if (!Converge(work.get())) return std::nullopt;

  LeastSquares out;
  out.parameters = Copy(gsl_multifit_nlinear_position(work.get()));
  out.rss = SumOfSquares(work.get());
  // The covariance s²·(JᵀJ)⁻¹ at the minimum. JᵀJ of the n × p Jacobian is one pass over
  // it; GSL's own covariance takes a pivoted QR of the whole Jacobian, several times longer.
  Matrix cov(gsl_matrix_alloc(p, p));
  gsl_blas_dsyrk(CblasLower, CblasTrans, 1.0, gsl_multifit_nlinear_jac(work.get()), 0.0, cov.get());
  if (!InvertGram(cov.get())) return std::nullopt;
  gsl_matrix_scale(cov.get(), out.rss / static_cast<double>(n - p));
  out.covariance = Copy(cov.get());
  if (!AllFinite(out)) return std::nullopt;
  return out;
}

}  // namespace tarvik::analysis
