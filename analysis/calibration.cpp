/*
 * Turns a column of volts into the calibration's quantity along the straight line through the two
 * points. Calibrate checks the points first, then applies ValueAt to each value.
 */
#include "analysis/calibration.h"

#include <cmath>

namespace tarvik::analysis {
namespace {

bool Finite(const CalibrationPoint& p) {
  return std::isfinite(p.volts) && std::isfinite(p.value);
}

}  // namespace

double ValueAt(const Calibration& calibration, double volts) {
  const CalibrationPoint& p = calibration.first;
  const CalibrationPoint& q = calibration.second;
  // Slope times the distance from the first point. For 0,50 V ≙ 0 and 2,50 V ≙ 100 the slope is 50
  // per volt, so 1,5 V gives 50. A NaN input stays NaN.
  return p.value + (q.value - p.value) / (q.volts - p.volts) * (volts - p.volts);
}

Calibrated Calibrate(const Column& input, const Calibration& calibration) {
  const CalibrationPoint& p = calibration.first;
  const CalibrationPoint& q = calibration.second;
  if (!Finite(p) || !Finite(q)) return {{}, "Bitte für beide Punkte Spannung und Wert angeben."};
  // Equal voltages would make the slope divide by zero.
  if (p.volts == q.volts)
    return {{}, "Die beiden Spannungen müssen verschieden sein, sonst ergibt sich keine Gerade."};

  Column column{calibration.quantity, {}};
  column.values.reserve(input.values.size());
  for (double volts : input.values) column.values.push_back(ValueAt(calibration, volts));
  return {std::move(column), {}};
}

}  // namespace tarvik::analysis
