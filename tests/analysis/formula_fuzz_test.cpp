// Random formulas of the parser's pieces and junk bytes: every one is either refused with
// a message or gives a column as long as the run, never a crash (run this under the
// sanitizer build).
#include <gtest/gtest.h>

#include <random>

#include "analysis/formula.h"

namespace tarvik::analysis {
namespace {

const char* const kPieces[] = {
    "A",    "B",    "t",    "U_1",  "ϑ",   "+",     "-",   "*",      "/",     "^",     "(",
    "(",    ")",    ")",    ";",    ",",   ".",     "0",   "1,5",    "2.5",   "1e308", "-1e-308",
    "sin(", "max(", "sum(", "avg(", "ln(", "sqrt(", "?",   ":",      "==",    "=",     "<",
    "&&",   "||",   "!",    "_pi",  "\"",  " ",     "lg(", "atan2(", "rint(", "abc",   "",
};

std::string RandomFormula(std::mt19937& random) {
  std::string formula;
  const int pieces = 1 + random() % 12;
  for (int p = 0; p < pieces; ++p) {
    if (random() % 20 == 0)
      formula += static_cast<char>(1 + random() % 255);  // a junk byte
    else
      formula += kPieces[random() % std::size(kPieces)];
  }
  return formula;
}

TEST(FormulaFuzz, RandomFormulasNeitherCrashNorMisfit) {
  analysis::Run run;
  run.x = {{"t", "s"}, {0, 1, 2}};
  run.columns = {{{"A", "V"}, {1, -1, NAN}},
                 {{"B", "V"}, {0, 2, 3}},
                 {{"U_1", "V"}, {1, 2, 3}},
                 {{"ϑ", "°C"}, {20, 21, 22}}};
  std::mt19937 random(31337);
  int accepted = 0;
  for (int formula = 0; formula < 5000; ++formula) {
    const Calculated made = Calculate(run, RandomFormula(random), {"y", ""});
    if (!made.error.empty()) continue;
    ++accepted;
    ASSERT_EQ(made.column.values.size(), run.Rows());
    for (double value : made.column.values) ASSERT_FALSE(std::isinf(value));
  }
  EXPECT_GT(accepted, 100);  // the pieces do make formulas
}

}  // namespace
}  // namespace tarvik::analysis
