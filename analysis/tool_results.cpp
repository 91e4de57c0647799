#include "analysis/tool_results.h"

#include <cmath>
#include <limits>

namespace tarvik::analysis {
namespace {

// A value that cannot be had (a slope over no distance) is shown as a dash and left empty
// in the copied text.
ResultRow Row(const std::string& name, double value, const std::string& unit) {
  if (!std::isfinite(value)) value = std::numeric_limits<double>::quiet_NaN();
  std::string shown = name + " = " + (std::isnan(value) ? "–" : DecimalComma(value, 4));
  if (!unit.empty() && !std::isnan(value)) shown += " " + unit;
  return {name, value, std::numeric_limits<double>::quiet_NaN(), unit, shown};
}

}  // namespace

std::string QuotientUnit(const std::string& numerator, const std::string& denominator) {
  if (denominator.empty()) return numerator;
  return (numerator.empty() ? "1" : numerator) + "/" + denominator;
}

ResultBlock ValueResult(const std::string& curve, const Series& series, std::size_t index) {
  return {"Messwert: " + curve,
          {Row(series.x.name, series.xs[index], series.x.unit),
           Row(series.y.name, series.ys[index], series.y.unit)}};
}

ResultBlock TwoValuesResult(const std::string& curve, const Series& a, std::size_t first,
                            const Series& b, std::size_t second) {
  const double dx = b.xs[second] - a.xs[first];
  const double dy = b.ys[second] - a.ys[first];
  return {"Zwei Messwerte: " + curve,
          {Row("Δ" + a.x.name, dx, a.x.unit), Row("Δ" + a.y.name, dy, a.y.unit),
           Row("Steigung", dy / dx, QuotientUnit(a.y.unit, a.x.unit))}};
}

}  // namespace tarvik::analysis
