/*
 * Turns the analysis core's answers into ResultBlocks, one per tool. Each row holds a name, a
 * value, an uncertainty, a unit and the text the result panel shows. Reading, Row and Count do the
 * formatting, and the public functions call StatisticsOf, TangentAt or Fit and lay out the rows.
 * FitOver also samples the fitted function along [x1, x2] so that the window can draw it.
 */
#include "analysis/tool_results.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/fit_text.h"
#include "analysis/number_text.h"
#include "analysis/statistics.h"
#include "analysis/tangent.h"
#include "analysis/units.h"

namespace tarvik::analysis {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Four digits at most, without trailing zeros: a reading of 0,7 s is not one of 0,7000 s.
std::string Reading(double value) {
  std::string text = GermanNumber(value, 4);
  // Text without a decimal comma is a whole number whose zeros count. Text with "·" is in
  // power-of-ten form, where trimming would cut into the exponent. Both are kept as they are.
  if (text.find(',') == std::string::npos || text.find("·") != std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  // 0,7000 trims to 0,7; 3,000 trims to "3," and then to 3.
  if (text.back() == ',') text.pop_back();
  return text;
}

// A value that cannot be had (a slope over no distance) is shown as a dash and left empty
// in the copied text.
ResultRow Row(const std::string& name, double value, const std::string& unit) {
  // A division by zero gives ±infinity or NaN; both become NaN, so they show the same dash.
  if (!std::isfinite(value)) value = kNone;
  std::string shown = name + " = " + (std::isnan(value) ? "–" : Reading(value));
  if (!unit.empty() && !std::isnan(value)) shown += " " + unit;
  // A plain reading has no uncertainty; kNone keeps that workbook cell empty.
  return {name, value, kNone, unit, shown};
}

ResultRow Count(std::size_t n) {
  return {"n", static_cast<double>(n), kNone, "", "n = " + std::to_string(n)};
}

ResultRow Row(const FitValue& value) {
  return {value.name, value.value, value.uncertainty, value.unit, ValueText(value)};
}

std::string Stretch(const Series& series, double from, double to) {
  const std::string unit = series.x.unit.empty() ? "" : " " + series.x.unit;
  return Reading(from) + unit + " … " + Reading(to) + unit;
}

}  // namespace

ResultBlock ValueResult(const std::string& curve, const Series& series, std::size_t index) {
  return {"Messwert: " + curve,
          {Row(series.x.name, series.xs[index], series.x.unit),
           Row(series.y.name, series.ys[index], series.y.unit)}};
}

ResultBlock TwoValuesResult(const std::string& curve, const Series& a, std::size_t first,
                            const Series& b, std::size_t second) {
  // The two cursors may sit on different series; the names and units come from the first one.
  const double dx = b.xs[second] - a.xs[first];
  const double dy = b.ys[second] - a.ys[first];
  return {"Zwei Messwerte: " + curve,
          {Row("Δ" + a.x.name, dx, a.x.unit), Row("Δ" + a.y.name, dy, a.y.unit),
           Row("Steigung", dy / dx, UnitQuotient(a.y.unit, a.x.unit))}};
}

std::optional<ResultBlock> RangeResult(const std::string& curve, const Series& series, double from,
                                       double to) {
  const std::optional<Statistics> s = StatisticsOf(series, from, to);
  if (!s) return std::nullopt;
  return ResultBlock{
      "Bereich " + Stretch(series, from, to) + ": " + curve,
      {Count(s->n), Row("Minimum", s->min, s->yUnit), Row("Maximum", s->max, s->yUnit),
       Row("Mittelwert", s->mean, s->yUnit),
       Row("Standardabweichung", s->standardDeviation, s->yUnit),
       Row("Δ" + series.x.name, s->dx, s->xUnit), Row("Δ" + series.y.name, s->dy, s->yUnit),
       Row("mittlere Steigung", s->slope, s->slopeUnit), Row("Fläche", s->area, s->areaUnit)}};
}

std::optional<TangentMark> TangentResult(const std::string& curve, const Series& series,
                                         std::size_t index, double viewSpan) {
  // This takes the smaller of the series-wide half-width and 7,5 % of the view. For x from 0 to 10
  // s and a view 2 s wide, that is min(0,75, 0,15) = 0,15 s.
  const double halfWidth =
      std::min(SuggestedTangentHalfWidth(series), kTangentWindowFraction * viewSpan);
  const std::optional<Tangent> tangent = TangentAt(series, index, halfWidth);
  if (!tangent) return std::nullopt;
  return TangentMark{{"Tangente: " + curve,
                      {Row(series.x.name, tangent->x, series.x.unit),
                       Row(series.y.name, tangent->y, series.y.unit),
                       Row("Steigung", tangent->slope, tangent->unit)}},
                     tangent->x,
                     tangent->y,
                     tangent->slope};
}

std::vector<FitChoice> FitChoices() {
  std::vector<FitChoice> choices;
  for (const FitModel& model : FitModels())
    choices.push_back({model.kind, std::string(model.name), std::string(model.formula)});
  return choices;
}

std::string CurveTitle(const Run& run, std::size_t column) {
  return run.name + ": " + run.columns.at(column).quantity.name;
}

FitAttempt FitOver(FitKind kind, CurveRef curve, const std::string& curveName, const Series& series,
                   double from, double to) {
  FitOutcome outcome = Fit(kind, series, from, to);
  // The core's refusal is passed on unchanged for the window to show.
  if (!outcome.fit) return {std::nullopt, outcome.refusal};
  const FitResult& fit = *outcome.fit;
  FitMark mark{{"Anpassung " + std::string(ModelOf(kind).name) + ": " + curveName, {}},
               curve,
               {},
               {},
               kind,
               from,
               to};
  std::vector<ResultRow>& rows = mark.result.rows;
  const std::string function = FunctionText(fit);
  // The function text gets a row of its own, with NaN as value and uncertainty, so the row carries
  // only text.
  rows.push_back({function, kNone, kNone, "", function});
  for (const FitValue& parameter : fit.parameters) rows.push_back(Row(parameter));
  if (fit.derived) rows.push_back(Row(*fit.derived));
  // R² gets five digits through GermanNumber rather than Reading, so its trailing zeros stay.
  rows.push_back({"R²", fit.rSquared, kNone, "", "R² = " + GermanNumber(fit.rSquared, 5)});
  rows.push_back(Row("s", fit.residualSd, fit.y.unit));
  rows.push_back(Count(fit.n));
  for (int i = 0; i < kFitCurvePoints; ++i) {
    // i runs from 0 to kFitCurvePoints − 1, so the first point is x1 and the last is x2; with 400
    // points the step is (x2 − x1)/399.
    const double x = fit.x1 + (fit.x2 - fit.x1) * i / (kFitCurvePoints - 1);
    mark.xs.push_back(x);
    mark.ys.push_back(Evaluate(fit, x));
  }
  return {std::move(mark), ""};
}

Calibrated CalibratedColumn(const Column& input, const Calibration& calibration) {
  return Calibrate(input, calibration);
}

Calculated CalculatedColumn(const Run& run, std::string_view formula, const Quantity& quantity) {
  return Calculate(run, formula, quantity);
}

}  // namespace tarvik::analysis
