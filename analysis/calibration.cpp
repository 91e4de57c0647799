#include "analysis/calibration.h"

#include <cmath>

namespace tarvik::analysis {
namespace {

bool Finite(const CalibrationPoint& p) {
  return std::isfinite(p.volts) && std::isfinite(p.value);
}

}  // namespace

Calibrated Calibrate(const Column& input, const Calibration& calibration) {
  const CalibrationPoint& p = calibration.first;
  const CalibrationPoint& q = calibration.second;
  if (!Finite(p) || !Finite(q)) return {{}, "Bitte für beide Punkte Spannung und Wert angeben."};
  if (p.volts == q.volts)
    return {{}, "Die beiden Spannungen müssen verschieden sein, sonst ergibt sich keine Gerade."};

  const double gain = (q.value - p.value) / (q.volts - p.volts);
  Column column{calibration.quantity, {}};
  column.values.reserve(input.values.size());
  for (double volts : input.values) column.values.push_back(p.value + gain * (volts - p.volts));
  return {std::move(column), {}};
}

}  // namespace tarvik::analysis
