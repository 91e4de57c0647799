// The one file that speaks to GSL.
#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_multifit_nlinear.h>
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
    std::unique_ptr<gsl_multifit_linear_workspace,
                    Freeing<gsl_multifit_linear_workspace, gsl_multifit_linear_free>>;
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
  // GSL only reads X and y; the views lend it our arrays without a copy.
  auto x = gsl_matrix_const_view_array(design.data(), n, p);
  auto yv = gsl_vector_const_view_array(y.data(), n);
  Vector c(gsl_vector_alloc(p));
  Matrix cov(gsl_matrix_alloc(p, p));
  LinearWork work(gsl_multifit_linear_alloc(n, p));
  LeastSquares out;
  if (gsl_multifit_linear(&x.matrix, &yv.vector, c.get(), cov.get(), &out.rss, work.get()) !=
      GSL_SUCCESS)
    return std::nullopt;
  out.parameters = Copy(c.get());
  out.covariance = Copy(cov.get());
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
  constexpr std::size_t maxIterations = 200;
  constexpr double xtol = 1e-12, gtol = 1e-12, ftol = 0;
  int info = 0;
  const int status = gsl_multifit_nlinear_driver(maxIterations, xtol, gtol, ftol, nullptr, nullptr,
                                                 &info, work.get());
  // "No progress" means no step reduces the residuals any more: the minimum, reached to
  // the last digit, which happens on data that fit the model exactly.
  if (status != GSL_SUCCESS && status != GSL_ENOPROG) return std::nullopt;

  LeastSquares out;
  out.parameters = Copy(gsl_multifit_nlinear_position(work.get()));
  const gsl_vector* f = gsl_multifit_nlinear_residual(work.get());
  gsl_blas_ddot(f, f, &out.rss);
  Matrix cov(gsl_matrix_alloc(p, p));
  if (gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(work.get()), 0.0, cov.get()) !=
      GSL_SUCCESS)
    return std::nullopt;
  gsl_matrix_scale(cov.get(), out.rss / static_cast<double>(n - p));
  out.covariance = Copy(cov.get());
  if (!AllFinite(out)) return std::nullopt;
  return out;
}

}  // namespace tarvik::analysis
