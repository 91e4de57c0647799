/*
 * Maps values to pixels. Each axis turns a value into a fraction of its range, linearly or by
 * decimal logarithm, and scales that fraction onto the plot rectangle. A result that cannot be
 * drawn becomes kNoPixel.
 */
#include "recorders/chart_model.h"

#include <cmath>

#include "device/rounding.h"

namespace tarvik {

namespace {

// Far beyond any screen, yet safely inside the integer range of the drawing calls.
constexpr double kPixelLimit = 1e9;

int ToPixel(double position) {
  // Example: zero on a log axis gives log10(0) = -infinity, so kNoPixel.
  if (!std::isfinite(position) || std::fabs(position) > kPixelLimit) return kNoPixel;
  return int(RoundHalfEven(position));
}

double Fraction(double v, double lo, double hi, bool logarithmic) {
  return logarithmic ? std::log10(v / lo) / std::log10(hi / lo) : (v - lo) / (hi - lo);
}

}  // namespace

int AxisMode(TDiaType typ) {
  switch (typ) {
    case TDiaType::XLinYLin:
      return 0;
    case TDiaType::XLinYLog:
      return 2;
    case TDiaType::XLogYLin:
      return 1;
    case TDiaType::XLogYLog:
      return 3;
  }
  return 0;
}

int ChartTransform::XPixel(double x) const {
  return ToPixel(L + Fraction(x, x0, x1, XLog()) * W);
}

int ChartTransform::YPixel(double y) const {
  // Measured upward from the bottom: with T 30 and H 100, a fraction of 0.25 gives up 25 and pixel
  // 105.
  const int up = ToPixel(Fraction(y, y0, y1, YLog()) * H);
  return up == kNoPixel ? kNoPixel : T + H - up;
}

}  // namespace tarvik
