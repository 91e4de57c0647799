/*
 * Turns a fit into display text. FunctionText copies the model row's pattern character by
 * character and hands each braced token to Expand, which formats the matching parameter. It then
 * tidies the sign pairs that negative values leave behind. ResultLines puts that function first,
 * then each parameter and any derived value through ValueText, then R², s and n.
 */
#include "analysis/fit_text.h"

#include "analysis/fit_models.h"
#include "analysis/number_text.h"

namespace tarvik::analysis {
namespace {

std::string NameOr(const std::string& name, const char* fallback) {
  return name.empty() ? fallback : name;
}

// One placeholder of a model's text: {a} value with unit, {a#} bare value, {x} x's name,
// {x/} x divided by its unit.
std::string Expand(std::string_view token, const FitResult& fit) {
  const std::string x = NameOr(fit.x.name, "x");
  if (token == "x") return x;
  if (token == "x/") return fit.x.unit.empty() ? x : x + "/" + Wrapped(fit.x.unit);
  // The token's first letter picks the parameter: "b" or "b#" gives index 1; at() throws if the
  // model has fewer parameters.
  const FitValue& p = fit.parameters.at(static_cast<std::size_t>(token[0] - 'a'));
  std::string number = GermanNumber(p.value, 3);
  if (token.size() == 1 && !p.unit.empty()) number += " " + p.unit;
  return number;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // The next search starts after the inserted text, so a replacement is never scanned again.
  for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

std::string ValueText(const FitValue& value) {
  return value.name + " = " + ValueWithUncertainty(value.value, value.uncertainty, value.unit);
}

std::string FunctionText(const FitResult& fit) {
  const std::string_view pattern = RowOf(fit.kind).text;
  std::string out = NameOr(fit.y.name, "y") + "(" + NameOr(fit.x.name, "x") + ") = ";
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '{') {
      out += pattern[i];
      continue;
    }
    const std::size_t end = pattern.find('}', i);
    // "{b#}" passes "b#"; setting i to the closing brace lets the loop's ++i step past it.
    out += Expand(pattern.substr(i + 1, end - i - 1), fit);
    i = end;
  }
  // A negative value after a sign: "+ −0,5" reads "− 0,5", "−−0,35" reads "0,35".
  ReplaceAll(out, "+ −", "− ");
  ReplaceAll(out, "−−", "");
  return out;
}

std::vector<std::string> ResultLines(const FitResult& fit) {
  std::vector<std::string> lines{FunctionText(fit)};
  for (const FitValue& p : fit.parameters) lines.push_back(ValueText(p));
  if (fit.derived) lines.push_back(ValueText(*fit.derived));
  lines.push_back("R² = " + GermanNumber(fit.rSquared, 5));
  std::string sd = "s = " + GermanNumber(fit.residualSd, 2);
  // Residuals are differences in y, so s takes y's unit.
  if (!fit.y.unit.empty()) sd += " " + fit.y.unit;
  lines.push_back(sd);
  lines.push_back("n = " + std::to_string(fit.n));
  return lines;
}

}  // namespace tarvik::analysis
