#include "device/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace tarvik {
namespace {

TEST(RoundHalfEven, RoundsToNearestWithHalvesToEven) {
  const struct {
    double x;
    long rounded;
  } cases[] = {
      {0.5, 0},   {1.5, 2},     {2.5, 2},  {-0.5, 0},   {-1.5, -2},
      {-2.5, -2}, {314.4, 314}, {0.49, 0}, {-0.51, -1}, {0x1p62, 1L << 62},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
}

// Values beyond the range of `long` ("Warte -1e300 Sekunden") end at its limits instead
// of an undefined conversion; NaN gives 0.
TEST(RoundHalfEven, ValuesOutsideTheRangeOfLongEndAtItsLimits) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    long rounded;
  } cases[] = {
      {1e300, LONG_MAX},      {-1e300, LONG_MIN}, {kInfinity, LONG_MAX},
      {-kInfinity, LONG_MIN}, {0x1p63, LONG_MAX}, {-0x1p63, LONG_MIN},
      {-1e303, LONG_MIN},     {std::nan(""), 0},  {0x1.fffffffffffffp62, 0x7ffffffffffffc00},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
}

}  // namespace
}  // namespace tarvik
