// The one place that knows muparser: it parses and evaluates the formulas of calculated
// columns; the rest of the analysis sees only Calculate().
#include "analysis/formula.h"

#include <muParser.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace tarvik::analysis {
namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

// Names: ASCII letters, digits and "_", and every byte of a multi-byte UTF-8 character.
std::string NameChars() {
  std::string chars = "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int byte = 0x80; byte <= 0xFF; ++byte) chars += static_cast<char>(byte);
  return chars;
}

bool FormulaName(const std::string& name, const std::string& chars) {
  return !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
         name.find_first_not_of(chars) == std::string::npos;
}

// What went wrong, by muparser's error code; "{}" stands for the token at fault.
struct Fault {
  mu::EErrorCodes code;
  const char* text;
};
constexpr std::array<Fault, 20> kFaults = {{
    {mu::ecUNASSIGNABLE_TOKEN, "„{}“ ist weder eine Spalte noch eine Funktion."},
    {mu::ecUNEXPECTED_OPERATOR, "Das Rechenzeichen „{}“ steht an der falschen Stelle."},
    {mu::ecUNEXPECTED_EOF, "Die Formel endet zu früh."},
    {mu::ecUNEXPECTED_ARG_SEP, "„;“ trennt nur die Argumente einer Funktion."},
    {mu::ecUNEXPECTED_ARG, "„{}“ steht an der falschen Stelle."},
    {mu::ecUNEXPECTED_VAL, "Vor „{}“ fehlt ein Rechenzeichen."},
    {mu::ecUNEXPECTED_VAR, "Vor „{}“ fehlt ein Rechenzeichen."},
    {mu::ecUNEXPECTED_FUN, "Vor „{}“ fehlt ein Rechenzeichen."},
    {mu::ecUNEXPECTED_PARENS, "Die Klammer „{}“ steht an der falschen Stelle."},
    {mu::ecMISSING_PARENS, "Eine Klammer wird nicht geschlossen."},
    {mu::ecTOO_MANY_PARAMS, "Zu viele Argumente für „{}“."},
    {mu::ecTOO_FEW_PARAMS, "Zu wenige Argumente für „{}“."},
    {mu::ecEMPTY_EXPRESSION, "Die Formel ist leer."},
    {mu::ecEXPRESSION_TOO_LONG, "Die Formel ist zu lang."},
    {mu::ecINVALID_CHARACTERS_FOUND,
     "Die Formel enthält ein Zeichen, das nicht in Formeln gehört."},
    {mu::ecUNEXPECTED_CONDITIONAL, "„?“ und „:“ passen nicht zusammen."},
    {mu::ecMISSING_ELSE_CLAUSE, "Zu „?“ fehlt „:“."},
    {mu::ecMISPLACED_COLON, "„:“ steht ohne „?“."},
    {mu::ecUNEXPECTED_STR, "Text in Anführungszeichen gehört nicht in eine Formel."},
    {mu::ecUNTERMINATED_STRING, "Text in Anführungszeichen gehört nicht in eine Formel."},
}};

std::string FaultText(const mu::ParserError& error) {
  const auto fault = std::find_if(kFaults.begin(), kFaults.end(),
                                  [&](const Fault& f) { return f.code == error.GetCode(); });
  std::string text = fault != kFaults.end() ? fault->text : "Die Formel ist so nicht lesbar.";
  if (const std::size_t at = text.find("{}"); at != std::string::npos)
    text.replace(at, 2, error.GetToken());
  return text;
}

// Byte offset 0, 1, … as the user counts: characters from 1.
int CharacterPosition(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count_if(text.begin(), text.begin() + offset, [](char c) {
           return (static_cast<unsigned char>(c) >> 6) != 2;
         }));
}

std::string AtPosition(std::string_view formula, int offset, const std::string& text) {
  if (offset < 0) return text;
  return "Fehler an Stelle " +
         std::to_string(CharacterPosition(formula, static_cast<std::size_t>(offset))) + ": " + text;
}

// A lone "=" would assign to a column; comparisons ("==", "<=", ">=", "!=") are fine.
std::size_t LoneEquals(std::string_view formula) {
  for (std::size_t i = 0; i < formula.size(); ++i) {
    if (formula[i] != '=') continue;
    const bool before =
        i > 0 && std::string_view("=<>!").find(formula[i - 1]) != std::string_view::npos;
    const bool after = i + 1 < formula.size() && formula[i + 1] == '=';
    if (!before && !after) return i;
    if (after) ++i;
  }
  return std::string_view::npos;
}

// The run's x and columns, and one row of their values, which the parser's names point to.
struct Bindings {
  std::vector<const Column*> columns;
  std::vector<double> row;

  void Load(std::size_t r) {
    for (std::size_t k = 0; k < columns.size(); ++k)
      row[k] = r < columns[k]->values.size() ? columns[k]->values[r] : kGap;
  }
};

// Binds every usable name once; a second column of the same name, or one named like a
// function or constant, stays out of formulas.
double DecimalLogarithm(double value) {
  return std::log10(value);
}

void Bind(mu::Parser& parser, const Run& run, Bindings& bindings) {
  const std::string chars = NameChars();
  parser.DefineNameChars(chars.c_str());
  parser.SetArgSep(';');
  parser.DefineFun("lg", DecimalLogarithm);  // as German schools write it
  bindings.columns.push_back(&run.x);
  for (const Column& column : run.columns) bindings.columns.push_back(&column);
  bindings.row.resize(bindings.columns.size());
  std::vector<std::string> names;
  for (std::size_t k = 0; k < bindings.columns.size(); ++k) {
    const std::string& name = bindings.columns[k]->quantity.name;
    if (!FormulaName(name, chars) || std::count(names.begin(), names.end(), name)) continue;
    try {
      parser.DefineVar(name, &bindings.row[k]);
      names.push_back(name);
    } catch (const mu::ParserError&) {
      // Named like a function or constant ("sin", "_pi"): that meaning stays.
    }
  }
}

}  // namespace

Calculated Calculate(const Run& run, std::string_view formula, Quantity quantity) {
  if (formula.find_first_not_of(" \t") == std::string_view::npos)
    return {{}, "Die Formel ist leer."};
  if (const std::size_t at = LoneEquals(formula); at != std::string_view::npos)
    return {{},
            AtPosition(formula, static_cast<int>(at),
                       "„=“ gehört nicht in die Formel; zum Vergleichen dient „==“.")};
  // With ";" between arguments, a comma can only be a decimal comma.
  std::string expression(formula);
  std::replace(expression.begin(), expression.end(), ',', '.');

  Column column{std::move(quantity), {}};
  try {
    mu::Parser parser;
    Bindings bindings;
    Bind(parser, run, bindings);
    parser.SetExpr(expression);
    column.values.reserve(run.Rows());
    for (std::size_t r = 0; r < run.Rows(); ++r) {
      bindings.Load(r);
      const double value = parser.Eval();
      column.values.push_back(std::isfinite(value) ? value : kGap);
    }
    if (run.Rows() == 0) parser.Eval();  // still check the formula
  } catch (const mu::ParserError& error) {
    return {{}, AtPosition(formula, error.GetPos(), FaultText(error))};
  }
  return {std::move(column), {}};
}

}  // namespace tarvik::analysis
