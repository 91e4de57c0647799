#include "analysis/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarvik::analysis {
namespace {

TEST(NumberText, RoundsToSignificantDigitsWithDecimalComma) {
  const struct {
    double value;
    int digits;
    std::string text;
  } cases[] = {
      {4.8, 3, "4,80"},           {-0.35, 3, "−0,350"},
      {0.151, 3, "0,151"},        {239.0, 3, "239"},
      {1234.5, 3, "1230"},      // below 10⁴: no power of ten, the digits beyond rounded
      {9.996, 3, "10,0"},       // rounding carries into the next decade
      {9999.6, 3, "1,00·10⁴"},  // and into the power of ten
      {12345, 3, "1,23·10⁴"},     {0.001, 3, "0,00100"},
      {0.000123, 3, "1,23·10⁻⁴"}, {-5.5015643181e-4, 3, "−5,50·10⁻⁴"},
      {6.02e23, 2, "6,0·10²³"},   {0, 3, "0"},
      {-1e-20, 1, "−1·10⁻²⁰"},    {NAN, 3, "—"},
  };
  for (const auto& c : cases) EXPECT_EQ(GermanNumber(c.value, c.digits), c.text) << c.value;
}

// The uncertainty to two significant digits, the value to the same place.
TEST(NumberText, WritesValueWithUncertainty) {
  const struct {
    double value, uncertainty;
    const char* unit;
    std::string text;
  } cases[] = {
      {238.94212918, 2.7070075241, "V", "(238,9 ± 2,7) V"},
      {5.5015643181e-4, 7.2668688436e-6, "1/s", "(5,502 ± 0,073)·10⁻⁴ 1/s"},
      {2.857, 0.0204, "s", "(2,857 ± 0,020) s"},
      {1.234, 0.0996, "V", "(1,23 ± 0,10) V"},  // 0,0996 rounds up to 0,10
      {5678, 230, "m", "(5680 ± 230) m"},       // uncertainty above 100: rounded to tens
      {-12345.6, 78, "", "(−1,2346 ± 0,0078)·10⁴"},
      {-0.00001, 0.5, "", "(0,00 ± 0,50)"},    // a value that rounds to zero has no sign
      {0.0012, 0.35, "V", "(0,00 ± 0,35) V"},  // exponent from the larger: none
      {1.7e-5, 2.5e-4, "A", "(0,2 ± 2,5)·10⁻⁴ A"},
      {2.0, 0.0, "V", "2,000 V"},    // an exact fit has no uncertainty
      {2.0, 3e-15, "V", "2,000 V"},  // nor one at the rounding of its numbers
      {0.0, 3e-15, "V", "(0,0 ± 3,0)·10⁻¹⁵ V"},
      {3.25, NAN, "", "3,250"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ValueWithUncertainty(c.value, c.uncertainty, c.unit), c.text) << c.value;
}

}  // namespace
}  // namespace tarvik::analysis
