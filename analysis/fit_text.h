#pragma once
// A fit as the analysis window and the worksheet show it.
#include <string>
#include <vector>

#include "analysis/fit.h"

namespace tarvik::analysis {

// "a = (238,9 ± 2,7) V", "τ = (2,860 ± 0,020) s".
std::string ValueText(const FitValue& value);

// The fitted function with its values to three digits and their units, named after the
// series: "U(t) = 4,80 V · e^(−0,350 t/s) + 0,151 V".
std::string FunctionText(const FitResult& fit);

// Everything about a fit, one line each: the function, the parameters, τ or T where the
// model has it, "R² = 0,99999", "s = 0,88 V" (residual standard deviation), "n = 36".
std::vector<std::string> ResultLines(const FitResult& fit);

}  // namespace tarvik::analysis
