#pragma once
// A linear two-point calibration of an input: two readings "voltage ≙ value" turn the
// input's volts into the sensor's quantity, e.g. 0,50 V ≙ 0 °C and 2,50 V ≙ 100 °C.
#include <string>

#include "analysis/series.h"

namespace tarvik::analysis {

struct CalibrationPoint {
  double volts = 0;
  double value = 0;
};

struct Calibration {
  CalibrationPoint first;
  CalibrationPoint second;
  Quantity quantity;  // e.g. {"Temperatur", "°C"}
};

struct Calibrated {
  Column column;
  std::string error;  // German, empty when the column was made
};

// The value the straight line through the two points gives at `volts`; the points must
// differ in volts (Calibrate checks that).
double ValueAt(const Calibration& calibration, double volts);

// The column `calibration.quantity` with the straight line through the two points applied
// to each value of `input` (gaps stay gaps). Equal voltages are refused.
Calibrated Calibrate(const Column& input, const Calibration& calibration);

}  // namespace tarvik::analysis
