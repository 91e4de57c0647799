// The fits against NIST's Statistical Reference Datasets: public data with certified
// results computed in 500-digit arithmetic (www.itl.nist.gov/div898/strd).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/fit.h"

namespace tarvik::analysis {
namespace {

// Agreement in significant digits: −log10 of the relative difference.
double Digits(double value, double certified) {
  return -std::log10(std::abs(value - certified) / std::abs(certified));
}

struct Certified {
  double value;
  double sd;
};

FitResult FitAll(FitKind kind, const std::vector<double>& x, const std::vector<double>& y) {
  const Series series{{"x", ""}, {"y", ""}, x, y};
  const FitOutcome outcome = Fit(kind, series, -1e300, 1e300);
  EXPECT_EQ(outcome.refusal, "");
  return outcome.fit.value_or(FitResult{});
}

void ExpectAgreement(const FitResult& fit, const std::vector<Certified>& certified,
                     double parameterDigits, double sdDigits) {
  ASSERT_EQ(fit.parameters.size(), certified.size());
  for (std::size_t i = 0; i < certified.size(); ++i) {
    const FitValue& p = fit.parameters[i];
    EXPECT_GE(Digits(p.value, certified[i].value), parameterDigits) << p.name << " " << p.value;
    EXPECT_GE(Digits(p.uncertainty, certified[i].sd), sdDigits) << p.name << " " << p.uncertainty;
  }
}

// Norris: y = B0 + B1·x, 36 points (lower difficulty). Columns as in the file: y, x.
TEST(FitNist, NorrisLinear) {
  const std::vector<std::pair<double, double>> yx = {
      {0.1, 0.2},     {338.8, 337.4}, {118.1, 118.2}, {888.0, 884.6}, {9.2, 10.1},
      {228.1, 226.5}, {668.5, 666.3}, {998.5, 996.3}, {449.1, 448.6}, {778.9, 777.0},
      {559.2, 558.2}, {0.3, 0.4},     {0.1, 0.6},     {778.1, 775.5}, {668.8, 666.9},
      {339.3, 338.0}, {448.9, 447.5}, {10.8, 11.6},   {557.7, 556.0}, {228.3, 228.1},
      {998.0, 995.8}, {888.8, 887.6}, {119.6, 120.2}, {0.3, 0.3},     {0.6, 0.3},
      {557.6, 556.8}, {339.3, 339.1}, {888.0, 887.2}, {998.5, 999.0}, {778.9, 779.0},
      {10.2, 11.1},   {117.6, 118.3}, {228.9, 229.2}, {668.4, 669.1}, {449.2, 448.9},
      {0.2, 0.5}};
  std::vector<double> x, y;
  for (auto [yi, xi] : yx) {
    x.push_back(xi);
    y.push_back(yi);
  }
  const FitResult fit = FitAll(FitKind::Linear, x, y);
  // Our a is NIST's B1, our b its B0.
  ExpectAgreement(
      fit, {{1.00211681802045, 0.429796848199937E-03}, {-0.262323073774029, 0.232818234301152}}, 11,
      11);
  EXPECT_GE(Digits(fit.residualSd, 0.884796396144373), 11);
  EXPECT_GE(Digits(fit.rSquared, 0.999993745883712), 13);
  EXPECT_EQ(fit.n, 36u);
}

// Misra1a: y = b1·(1 − exp(−b2·x)), 14 points (lower difficulty): the charging model. The
// data end long before the curve levels out (b2·x ≤ 0,42), a test of the start values too.
TEST(FitNist, Misra1aCharging) {
  const std::vector<double> y = {10.07, 14.73, 17.94, 23.93, 29.61, 35.18, 40.02,
                                 44.82, 50.76, 55.05, 61.01, 66.40, 75.47, 81.78};
  const std::vector<double> x = {77.6,  114.9, 141.1, 190.8, 239.9, 289.0, 332.8,
                                 378.4, 434.8, 477.3, 536.8, 593.1, 689.1, 760.0};
  const FitResult fit = FitAll(FitKind::Charging, x, y);
  // NIST certifies 11 digits here; the iteration stops where the sum of squares stops
  // falling by 10⁻⁹ of itself, at 8 digits.
  ExpectAgreement(fit, {{2.3894212918E+02, 2.7070075241E+00}, {5.5015643181E-04, 7.2668688436E-06}},
                  7, 7);
  EXPECT_GE(Digits(fit.residualSd, 1.0187876330E-01), 9);
  EXPECT_EQ(fit.n, 14u);
}

}  // namespace
}  // namespace tarvik::analysis
