/*
 * Table test for UnitProduct and UnitQuotient: products join with a middle dot, quotients with a
 * slash, an empty unit acts as dimensionless, and a compound divisor gets parentheses.
 */
#include "analysis/units.h"

#include <gtest/gtest.h>

namespace tarvik::analysis {
namespace {

TEST(Units, ProductsAndQuotients) {
  const struct {
    const char* a;
    const char* b;
    const char* product;
    const char* quotient;
  } cases[] = {
      {"V", "s", "V·s", "V/s"},
      {"V", "V", "V²", ""},
      {"", "s", "s", "1/s"},
      {"V", "", "V", "V"},
      {"", "", "", ""},
      {"V", "m·s", "V·m·s", "V/(m·s)"},
      {"m", "m/s", "m·m/s", "m/(m/s)"},
      {"°C", "min", "°C·min", "°C/min"},
  };
  // Each pair is streamed into the failure message, so a broken case names itself.
  for (const auto& c : cases) {
    EXPECT_EQ(UnitProduct(c.a, c.b), c.product) << c.a << " " << c.b;
    EXPECT_EQ(UnitQuotient(c.a, c.b), c.quotient) << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace tarvik::analysis
