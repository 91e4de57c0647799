#pragma once
// Wherever a real becomes an integer (simulation, ADC conversion, pixel positions,
// pauses) the program rounds to nearest with an exact half going to the even integer.
#include <climits>
#include <cmath>

namespace tarvik {

// The process never changes the floating-point rounding mode, so nearbyint rounds
// to nearest with ties to even. A value beyond the range of long ("Warte -1e300
// Sekunden") ends at its limit, NaN at 0: converting them as they are is undefined.
inline long RoundHalfEven(double x) {
  // 2^63, the first double above LONG_MAX; -2^63 is LONG_MIN itself.
  constexpr double kLongLimit = -static_cast<double>(LONG_MIN);
  if (std::isnan(x)) return 0;
  if (x >= kLongLimit) return LONG_MAX;
  if (x <= -kLongLimit) return LONG_MIN;
  return static_cast<long>(std::nearbyint(x));
}

}  // namespace tarvik
