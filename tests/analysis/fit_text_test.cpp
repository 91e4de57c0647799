/*
 * Checks how a fitted result is written for the pupil. FunctionText turns a FitResult's kind,
 * quantities and parameters into one formula line. ResultLines adds each parameter with its
 * uncertainty, the derived value, R², the residual spread and the point count. The expected
 * strings fix the German form: decimal comma, the sign − and superscript powers of ten.
 */
#include "analysis/fit_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik::analysis {
namespace {

// Sets only what the function line needs; rSquared, residualSd, n and derived keep FitResult's
// defaults.
FitResult Fitted(FitKind kind, Quantity x, Quantity y, std::vector<FitValue> parameters) {
  FitResult r;
  r.kind = kind;
  r.x = std::move(x);
  r.y = std::move(y);
  r.parameters = std::move(parameters);
  return r;
}

const Quantity kTime{"t", "s"}, kVoltage{"U", "V"};

TEST(FitText, WritesTheFunctionOutWithValuesAndUnits) {
  // The function line rounds each value to three significant digits whatever its uncertainty
  // (4.8021 → 4,80, 238.94 → 239). x enters an exponent or power divided by its unit, as t/s or
  // l/m.
  const struct {
    FitResult fit;
    std::string text;
  } cases[] = {
      {Fitted(
           FitKind::Exponential, kTime, kVoltage,
           {{"a", "V", 4.8021, 0.01}, {"b", "1/s", -0.34968, 0.001}, {"c", "V", 0.15081, 0.001}}),
       "U(t) = 4,80 V · e^(−0,350 t/s) + 0,151 V"},
      {Fitted(FitKind::Linear, kTime, kVoltage, {{"a", "V/s", 2.5, 0}, {"b", "V", -0.1512, 0}}),
       "U(t) = 2,50 V/s · t − 0,151 V"},
      {Fitted(FitKind::Charging, kTime, kVoltage,
              {{"a", "V", 238.94, 0}, {"b", "1/s", 5.5016e-4, 0}}),
       "U(t) = 239 V · (1 − e^(−5,50·10⁻⁴ t/s))"},
      // A negative rate turns the charging curve's exponent positive.
      {Fitted(FitKind::Charging, kTime, kVoltage, {{"a", "V", -2, 0}, {"b", "1/s", -0.5, 0}}),
       "U(t) = −2,00 V · (1 − e^(0,500 t/s))"},
      {Fitted(FitKind::Sine, kTime, kVoltage,
              {{"a", "V", 2, 0}, {"b", "1/s", 6.2832, 0}, {"c", "", -0.5, 0}, {"d", "V", 0.1, 0}}),
       "U(t) = 2,00 V · sin(6,28 t/s − 0,500) + 0,100 V"},
      {Fitted(FitKind::Power, {"l", "m"}, {"T", "s"}, {{"a", "s", 2.006, 0}, {"b", "", 0.5, 0}}),
       "T(l) = 2,01 s · (l/m)^0,500"},
      {Fitted(FitKind::Quadratic, {"t", "s"}, {"s", "m"},
              {{"a", "m/s²", -4.905, 0}, {"b", "m/s", 3, 0}, {"c", "m", 1.2, 0}}),
       "s(t) = −4,91 m/s² · t² + 3,00 m/s · t + 1,20 m"},
      // Without names and units: y, x and bare numbers.
      {Fitted(FitKind::Proportional, {}, {}, {{"a", "", 0.8, 0}}), "y(x) = 0,800 · x"},
      {Fitted(FitKind::ExponentialNoOffset, {"n", ""}, {"N", ""},
              {{"a", "", 1000, 0}, {"b", "", -0.0693, 0}}),
       "N(n) = 1000 · e^(−0,0693 n)"},
      {Fitted(FitKind::Linear, {"v", "m/s"}, {"F", "N"},
              {{"a", "N/(m/s)", 2, 0}, {"b", "N", 0, 0}}),
       "F(v) = 2,00 N/(m/s) · v + 0 N"},
  };
  for (const auto& c : cases) EXPECT_EQ(FunctionText(c.fit), c.text);
}

TEST(FitText, ListsEveryResultLine) {
  FitResult fit = Fitted(
      FitKind::Charging, kTime, kVoltage,
      {{"a", "V", 238.94212918, 2.7070075241}, {"b", "1/s", 5.5015643181e-4, 7.2668688436e-6}});
  // τ is set by hand, so only its formatting is tested here, not that it follows from b.
  fit.derived = FitValue{"τ", "s", 1817.665, 24.009};
  fit.rSquared = 0.99998158;
  fit.residualSd = 0.10187876;
  fit.n = 14;
  // Uncertainties get two significant digits and the value is rounded to the same place, sharing
  // one power of ten: 5.5016e-4 ± 7.27e-6 becomes (5,502 ± 0,073)·10⁻⁴.
  EXPECT_EQ(ResultLines(fit), (std::vector<std::string>{
                                  "U(t) = 239 V · (1 − e^(−5,50·10⁻⁴ t/s))", "a = (238,9 ± 2,7) V",
                                  "b = (5,502 ± 0,073)·10⁻⁴ 1/s", "τ = (1818 ± 24) s",
                                  "R² = 0,99998", "s = 0,10 V", "n = 14"}));
}

}  // namespace
}  // namespace tarvik::analysis
