#pragma once
// Units of derived quantities, composed as text the way a worksheet writes them:
// "V" times "s" is "V·s", "V" per "s" is "V/s". An empty unit is a plain number.
#include <string>
#include <string_view>

namespace tarvik::analysis {

// "V", "s" -> "V·s"; "V", "V" -> "V²"; "", "s" -> "s".
std::string UnitProduct(std::string_view a, std::string_view b);
// "V", "s" -> "V/s"; "V", "V" -> ""; "", "s" -> "1/s"; "V", "" -> "V";
// "V", "m·s" -> "V/(m·s)".
std::string UnitQuotient(std::string_view numerator, std::string_view denominator);

}  // namespace tarvik::analysis
