// Curve fits on n noisy points, start-value search included: what a pupil waits for after
// picking a model for a marked range.
#include <benchmark/benchmark.h>

#include <numbers>
#include <random>
#include <vector>

#include "analysis/fit.h"

using namespace tarvik::analysis;

namespace {

// A model kind with its true parameter values and the x range that the data and the fit both
// cover.
struct Shape {
  FitKind kind;
  std::vector<double> q;
  double from, to;
};

// The curves of a lesson: a discharge, a charge, a pendulum, an Ohm's-law line …
Shape ShapeOf(FitKind kind) {
  constexpr double pi = std::numbers::pi;
  // Each case gives the true parameters for one model and an x range over which that curve is
  // sampled.
  switch (kind) {
    case FitKind::Linear:
      return {kind, {2.5, -1.2}, 0, 10};
    case FitKind::Proportional:
      return {kind, {0.8}, 0, 10};
    case FitKind::Quadratic:
      return {kind, {-4.905, 3.0, 1.2}, 0, 1};
    case FitKind::Exponential:
      return {kind, {4.8, -0.35, 0.151}, 0, 15};
    case FitKind::ExponentialNoOffset:
      return {kind, {-3.0, -1.5}, 0, 3};
    case FitKind::Charging:
      return {kind, {5.0, 2.0}, 0, 4};
    case FitKind::Power:
      return {kind, {2.006, 0.5}, 0.1, 2};
    case FitKind::Sine:
      return {kind, {2.0, 2 * pi * 1.3, 0.7, 0.1}, 0, 10};
  }
  // Reached only for a kind outside the cases, and then it gives an empty shape with no
  // parameters.
  return {};
}

void BM_Fit(benchmark::State& state, FitKind kind) {
  const Shape shape = ShapeOf(kind);
  FitResult truth;
  truth.kind = kind;
  // The model is built from the true parameters, with empty names and units and 0 as the fourth
  // value, so that Evaluate can produce the curve.
  for (double q : shape.q) truth.parameters.push_back({"", "", q, 0});
  const auto n = static_cast<std::size_t>(state.range(0));
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 0.02);
  std::vector<double> x(n), y(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The points are evenly spaced with both ends included. For Linear with n = 1000, x[0] = 0,
    // x[999] = 10, and the step is 10/999 ≈ 0.01.
    x[i] = shape.from + (shape.to - shape.from) * static_cast<double>(i) / (n - 1);
    // Noise with a standard deviation of 0.02 and seed 7 makes the data the same on every run.
    y[i] = Evaluate(truth, x[i]) + noise(random);
  }
  const Series series{{"t", "s"}, {"U", "V"}, x, y};
  for (auto _ : state) {
    // Each iteration runs a whole fit, start-value search included, over the full sampled range.
    FitOutcome outcome = Fit(kind, series, shape.from, shape.to);
    // A refused fit marks the run as an error and carries the refusal text, instead of reporting
    // its time as a result.
    if (!outcome.fit) state.SkipWithError(outcome.refusal.c_str());
    benchmark::DoNotOptimize(outcome);
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  // Every model is timed at 1000, 10000 and 100000 points, reported in milliseconds.
  b->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

}  // namespace

// Each model gets its own benchmark named after it, with the kind passed as the extra argument.
BENCHMARK_CAPTURE(BM_Fit, Linear, FitKind::Linear)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Fit, Proportional, FitKind::Proportional)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Fit, Quadratic, FitKind::Quadratic)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Fit, Exponential, FitKind::Exponential)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Fit, ExponentialNoOffset, FitKind::ExponentialNoOffset)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Fit, Charging, FitKind::Charging)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Fit, Power, FitKind::Power)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Fit, Sine, FitKind::Sine)->Apply(Sizes);

BENCHMARK_MAIN();
