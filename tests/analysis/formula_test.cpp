#include "analysis/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvik::analysis {
namespace {

analysis::Run Recording() {
  analysis::Run run;
  run.x = {{"t", "s"}, {0, 1, 2, 3}};
  run.columns = {{{"A", "V"}, {10, 5, -2, NAN}},
                 {{"B", "V"}, {1, 0, 4, 2}},
                 {{"U_1", "V"}, {1, 2, 3, 4}},
                 {{"ϑ", "°C"}, {20, 21, 22, 23}},
                 {{"A-B", "V"}, {9, 5, -6, NAN}}};
  return run;
}

// Each value, NaN standing for a gap.
void ExpectColumn(const Calculated& made, const std::vector<double>& expected) {
  ASSERT_EQ(made.error, "");
  ASSERT_EQ(made.column.values.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (std::isnan(expected[i]))
      EXPECT_TRUE(std::isnan(made.column.values[i])) << i << ": " << made.column.values[i];
    else
      EXPECT_DOUBLE_EQ(made.column.values[i], expected[i]) << i;
  }
}

TEST(Formula, ComputesEachRowFromTheColumnsByName) {
  const Calculated power = Calculate(Recording(), "A*A/100", {"P", "W"});
  EXPECT_EQ(power.column.quantity.name, "P");
  EXPECT_EQ(power.column.quantity.unit, "W");
  ExpectColumn(power, {1, 0.25, 0.04, NAN});
  ExpectColumn(Calculate(Recording(), "t + U_1 * 2", {"y", ""}), {2, 5, 8, 11});
  ExpectColumn(Calculate(Recording(), "ϑ - 20", {"Δϑ", "K"}), {0, 1, 2, 3});
}

// The decimal comma is the German form; the point is read too, and ";" separates arguments.
TEST(Formula, DecimalCommaOrPointAndSemicolonBetweenArguments) {
  ExpectColumn(Calculate(Recording(), "B*0,5", {"y", ""}), {0.5, 0, 2, 1});
  ExpectColumn(Calculate(Recording(), "B*0.5", {"y", ""}), {0.5, 0, 2, 1});
  ExpectColumn(Calculate(Recording(), "max(A; B) + 1,5e1", {"y", ""}), {25, 20, 19, NAN});
  ExpectColumn(Calculate(Recording(), "sqrt(B) + ln(_e) + sin(_pi/2)", {"y", ""}),
               {3, 2, 4, 2 + std::sqrt(2.0)});
  ExpectColumn(Calculate(Recording(), "B > 1 ? 1 : 0", {"y", ""}), {0, 0, 1, 1});
  ExpectColumn(Calculate(Recording(), "lg(U_1*1000) + 2^2", {"y", ""}),
               {7, 4 + std::log10(2000.0), 4 + std::log10(3000.0), 4 + std::log10(4000.0)});
}

// Division by zero, the logarithm or root of a negative number: a gap, never a fault.
TEST(Formula, RowsWithoutAValueAreGaps) {
  ExpectColumn(Calculate(Recording(), "1/B", {"y", ""}), {1, NAN, 0.25, 0.5});
  ExpectColumn(Calculate(Recording(), "ln(A)", {"y", ""}),
               {std::log(10.0), std::log(5.0), NAN, NAN});
  ExpectColumn(Calculate(Recording(), "sqrt(A - 6)", {"y", ""}), {2, NAN, NAN, NAN});
}

TEST(Formula, AWrongFormulaIsRefusedWithThePositionOfTheFault) {
  const struct {
    const char* formula;
    const char* error;
  } cases[] = {
      {"A*C", "Fehler an Stelle 3: „C“ ist weder eine Spalte noch eine Funktion."},
      {"A*(B+1", "Fehler an Stelle 7: Eine Klammer wird nicht geschlossen."},
      {"A+*B", "Fehler an Stelle 3: Das Rechenzeichen „*“ steht an der falschen Stelle."},
      {"A B", "Fehler an Stelle 3: Vor „B“ fehlt ein Rechenzeichen."},
      {"A*", "Fehler an Stelle 3: Die Formel endet zu früh."},
      {"A)", "Fehler an Stelle 2: Die Klammer „)“ steht an der falschen Stelle."},
      {"ϑ*Ω", "Fehler an Stelle 3: „Ω“ ist weder eine Spalte noch eine Funktion."},
      {"A-B*2", ""},  // "A-B" is no name: the difference of A and B
      {"P = A*A",
       "Fehler an Stelle 3: „=“ gehört nicht in die Formel; zum Vergleichen dient „==“."},
      {"A == 10", ""},
      {"  ", "Die Formel ist leer."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Calculate(Recording(), c.formula, {"y", ""}).error, c.error) << c.formula;
}

// A column named like a function or a constant keeps its name out of formulas; the
// others stay usable.
TEST(Formula, ColumnsNamedLikeFunctionsDoNotSpoilTheFormula) {
  analysis::Run run = Recording();
  run.columns.push_back({{"sin", "V"}, {0, 0, 0, 0}});
  run.columns.push_back({{"_pi", "V"}, {0, 0, 0, 0}});
  ExpectColumn(Calculate(run, "B*2 + _pi - _pi + sin(0)", {"y", ""}), {2, 0, 8, 4});
}

// A run without rows still has its formula checked.
TEST(Formula, AnEmptyRunStillChecksTheFormula) {
  analysis::Run run;
  run.x = {{"t", "s"}, {}};
  EXPECT_EQ(Calculate(run, "t*2", {"y", ""}).error, "");
  EXPECT_NE(Calculate(run, "t*", {"y", ""}).error, "");
}

}  // namespace
}  // namespace tarvik::analysis
