#pragma once
// Wherever a real becomes an integer (simulation, ADC conversion, pixel positions,
// pauses) the program rounds to nearest with an exact half going to the even integer.
#include <cmath>

namespace tarvik {

// The process never changes the floating-point rounding mode, so nearbyint rounds
// to nearest with ties to even.
inline long RoundHalfEven(double x) {
  return static_cast<long>(std::nearbyint(x));
}

}  // namespace tarvik
