#include "analysis/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace tarvik::analysis {
namespace {

bool NeedsPowerOfTen(double magnitude) {
  return magnitude >= 1e4 || magnitude < 1e-3;
}

int Decade(double v) {
  return static_cast<int>(std::floor(std::log10(std::abs(v))));
}

double PowerOfTen(int e) {
  return std::pow(10.0, e);
}

// v rounded to a multiple of 10^place.
double RoundAt(double v, int place) {
  return place < 0 ? std::round(v * PowerOfTen(-place)) / PowerOfTen(-place)
                   : std::round(v / PowerOfTen(place)) * PowerOfTen(place);
}

std::string Superscript(int e) {
  static constexpr std::array<const char*, 10> digits = {"⁰", "¹", "²", "³", "⁴",
                                                         "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out = e < 0 ? "⁻" : "";
  for (char c : std::to_string(std::abs(e))) out += digits[c - '0'];
  return out;
}

std::string TimesPowerOfTen(int e) {
  return e == 0 ? "" : "·10" + Superscript(e);
}

// v with a fixed number of decimals, decimal comma and "−"; a value that rounds to zero
// shows no sign.
std::string Fixed(double v, int decimals) {
  std::array<char, 400> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*f", std::max(0, decimals), v);
  const std::string plain(buffer.data());
  const bool zero = plain.find_first_of("123456789") == std::string::npos;
  std::string out;
  for (char c : plain) {
    if (c == '-') {
      if (!zero) out += "−";
    } else {
      out += c == '.' ? ',' : c;
    }
  }
  return out;
}

std::string WithUnit(std::string number, std::string_view unit) {
  if (!unit.empty()) number.append(" ").append(unit);
  return number;
}

}  // namespace

std::string GermanNumber(double value, int significantDigits) {
  if (!std::isfinite(value)) return "—";
  if (value == 0) return "0";
  int e = Decade(value);
  double rounded = RoundAt(value, e - (significantDigits - 1));
  if (Decade(rounded) > e) ++e;  // 9,996 to three digits is 10,0
  const int place = e - (significantDigits - 1);
  if (NeedsPowerOfTen(std::abs(rounded)))
    return Fixed(rounded / PowerOfTen(e), significantDigits - 1) + TimesPowerOfTen(e);
  return Fixed(rounded, -place);
}

std::string ValueWithUncertainty(double value, double uncertainty, std::string_view unit) {
  // Below 10⁻¹² of the value an uncertainty is the rounding of an exact fit, not a
  // measurement's: the value alone.
  if (!(uncertainty > 1e-12 * std::abs(value)) || !std::isfinite(uncertainty))
    return WithUnit(GermanNumber(value, 4), unit);
  int ue = Decade(uncertainty);
  const double u = RoundAt(uncertainty, ue - 1);
  if (Decade(u) > ue) ++ue;  // 0,0996 to two digits is 0,10
  const int place = ue - 1;  // the last digit shown, as a power of ten
  const double v = RoundAt(value, place);
  const double larger = std::max(std::abs(v), u);
  const int e = NeedsPowerOfTen(larger) ? Decade(larger) : 0;
  const double scale = PowerOfTen(e);
  std::string text = "(";
  text.append(Fixed(v / scale, e - place)).append(" ± ").append(Fixed(u / scale, e - place));
  text.append(")").append(TimesPowerOfTen(e));
  return WithUnit(std::move(text), unit);
}

}  // namespace tarvik::analysis
