#pragma once
// What each tool of the analysis window measures, as a block of results. This is the one
// place where the window's tools call the analysis core.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/calibration.h"
#include "analysis/fit.h"
#include "analysis/formula.h"
#include "analysis/result_list.h"
#include "analysis/series.h"

namespace tarvik::analysis {

// How the results name a curve: the run's name and the column's, "Lauf 1: A".
std::string CurveTitle(const Run& run, std::size_t column);

// Messwert: the sample `index` of `series`, titled by `curve` ("Lauf 1: A").
ResultBlock ValueResult(const std::string& curve, const Series& series, std::size_t index);
// Zwei Messwerte: Δx, Δy and the slope from sample `first` of `a` to sample `second` of `b`.
ResultBlock TwoValuesResult(const std::string& curve, const Series& a, std::size_t first,
                            const Series& b, std::size_t second);

// Bereich: n, minimum, maximum, mean, standard deviation, Δx, Δy, mean slope and area of
// `series` over [from, to]; none when no sample lies there.
std::optional<ResultBlock> RangeResult(const std::string& curve, const Series& series, double from,
                                       double to);

// Tangente at sample `index`, over a window that follows the x span in view (`viewSpan`)
// while that is narrower than the series: its slope, and the line the window draws.
struct TangentMark {
  ResultBlock result;
  double x = 0;
  double y = 0;
  double slope = 0;
};
std::optional<TangentMark> TangentResult(const std::string& curve, const Series& series,
                                         std::size_t index, double viewSpan);

// Anpassen: the models to choose from, in the core's order ("Exponentiell").
struct FitChoice {
  FitKind kind;
  std::string name;
  std::string formula;  // "y = a·e^(b·x) + c"
};
std::vector<FitChoice> FitChoices();

// A fit of `kind` to `curve` (its series `series`, named `curveName`) over [from, to],
// with its curve drawn at kFitCurvePoints points; or the German reason why not.
inline constexpr int kFitCurvePoints = 400;
struct FitAttempt {
  std::optional<FitMark> mark;
  std::string refusal;
};
FitAttempt FitOver(FitKind kind, CurveRef curve, const std::string& curveName, const Series& series,
                   double from, double to);

// Kalibrieren and Berechnete Spalte: the new column, or the German reason why not.
Calibrated CalibratedColumn(const Column& input, const Calibration& calibration);
Calculated CalculatedColumn(const Run& run, std::string_view formula, const Quantity& quantity);

}  // namespace tarvik::analysis
