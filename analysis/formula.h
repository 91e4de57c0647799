#pragma once
// Calculated columns: a formula over the other columns of a run, evaluated row by row,
// e.g. "A*A/100" for a power in W.
//
// The formula names the run's x and columns by their names; a name made of letters (also
// beyond ASCII, e.g. "ϑ"), digits and "_" that does not begin with a digit can be used,
// others ("A-B", "Temperatur Wasser") cannot. Numbers take the German decimal comma ("0,5")
// or the point ("0.5"); function arguments are therefore separated by ";" as in German
// spreadsheets: "min(A;B)". Usual functions: sin, cos, tan (radians), asin, acos, atan,
// sinh, cosh, tanh, exp, ln and log (natural), lg and log10, log2, sqrt, abs, sign, min,
// max, sum, avg; powers with "^"; "_pi" and "_e" are π and e; "a > b ? x : y" chooses. A row where
// the formula has no value (a gap, a division by zero, the logarithm of a negative number) is a
// gap.
#include <string>
#include <string_view>

#include "analysis/series.h"

namespace tarvik::analysis {

struct Calculated {
  Column column;
  std::string error;  // German, with the position of the fault; empty when made
};

// The column `quantity` computed from `formula` for every row of `run`.
Calculated Calculate(const Run& run, std::string_view formula, Quantity quantity);

}  // namespace tarvik::analysis
