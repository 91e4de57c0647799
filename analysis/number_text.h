#pragma once
// Numbers as a German reader writes them: a decimal comma, the minus sign "−" and powers of
// ten as "·10⁻⁴". A power of ten appears only when the number (or, with an uncertainty, the
// larger of value and uncertainty) is at least 10⁴ or below 10⁻³: the range a pupil reads
// without counting zeros stays plain ("238,9", "0,0151").
#include <string>
#include <string_view>

namespace tarvik::analysis {

// The value rounded to the given significant digits: "4,80", "−0,350", "1,23·10⁴".
std::string GermanNumber(double value, int significantDigits);

// A value and its standard uncertainty, the uncertainty rounded to two significant digits
// and the value to the same place, with the unit: "(238,9 ± 2,7) V",
// "(5,502 ± 0,073)·10⁻⁴ 1/s". Without an uncertainty (zero, or below 10⁻¹² of the value)
// the value alone with four digits.
std::string ValueWithUncertainty(double value, double uncertainty, std::string_view unit);

}  // namespace tarvik::analysis
