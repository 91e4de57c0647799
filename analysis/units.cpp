/*
 * Builds unit text for the product and the quotient of two units; only a quotient's denominator is
 * ever put in brackets.
 */
#include "analysis/units.h"

namespace tarvik::analysis {
namespace {

// A unit made of several factors needs brackets behind a division sign.
bool Compound(std::string_view unit) {
  // A unit is compound when it holds a slash, a space or a middle dot.
  return unit.find_first_of("/ ") != std::string_view::npos ||
         unit.find("·") != std::string_view::npos;
}

void AppendBracketed(std::string& out, std::string_view unit) {
  const bool compound = Compound(unit);
  if (compound) out += '(';
  out += unit;
  if (compound) out += ')';
}

}  // namespace

std::string UnitProduct(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  // A compound unit times itself is written out as V·s·V·s, since V·s² would square only its last
  // factor.
  if (a == b && !Compound(a)) return std::string(a) + "²";
  return std::string(a) + "·" + std::string(b);
}

std::string UnitQuotient(std::string_view numerator, std::string_view denominator) {
  if (denominator.empty()) return std::string(numerator);
  if (numerator == denominator) return {};
  std::string unit = numerator.empty() ? "1" : std::string(numerator);
  unit += '/';
  AppendBracketed(unit, denominator);
  return unit;
}

}  // namespace tarvik::analysis
