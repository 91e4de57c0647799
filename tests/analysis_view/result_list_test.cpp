// The results: the latest of each tool, the fits until removed, and the text that
// spreadsheets with German settings read as numbers.
#include "analysis/result_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/tool_results.h"

namespace tarvik::analysis {
namespace {

// The expected texts use a decimal comma, a two-digit exponent once six significant digits cannot
// hold 1234567, and an empty string for NaN.
TEST(DecimalComma, GermanNumbersASpreadsheetReads) {
  const struct {
    double value;
    int significant;
    const char* text;
  } cases[] = {
      {2.5, 6, "2,5"},
      {-0.000125, 6, "-0,000125"},
      {1234567.0, 6, "1,23457E+06"},
      {3.14159265, 3, "3,14"},
      {0, 6, "0"},
      {1.5e-6, 6, "1,5E-06"},
      {NAN, 6, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalComma(c.value, c.significant), c.text);
}

// Set keeps one block per tool, so Bereich 2 replaces Bereich 1. Fits accumulate until
// RemoveFit(0) drops the first. Messwert is listed before Bereich 2 even though a range was set
// first.
TEST(ResultList, ANewMeasurementReplacesTheLastFitsStayUntilRemoved) {
  ResultList results;
  EXPECT_TRUE(results.Empty());
  results.Set(Tool::kRange, {"Bereich 1", {}});
  results.Set(Tool::kValue, {"Messwert", {}});
  results.Set(Tool::kRange, {"Bereich 2", {}});
  results.AddFit({{"Fit 1", {}}, {}, {}, {}});
  results.AddFit({{"Fit 2", {}}, {}, {}, {}});
  results.RemoveFit(0);
  std::vector<std::string> titles;
  for (const ResultBlock& block : results.Blocks()) titles.push_back(block.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Messwert", "Bereich 2", "Fit 2"}));
  results.Clear(Tool::kValue);
  EXPECT_FALSE(results.Latest(Tool::kValue).has_value());
}

// A NaN uncertainty and an empty unit leave empty cells, so each row keeps four tab-separated
// cells; a row's fifth field does not appear in the text.
TEST(ResultsText, TabsBetweenCellsAndADecimalComma) {
  const std::vector<ResultBlock> blocks{
      {"Anpassung: Lauf 1: U", {{"a", 238.9, 2.7, "V", "a = …"}, {"R²", 0.99871, NAN, "", ""}}},
  };
  EXPECT_EQ(ResultsText(blocks),
            "Größe\tWert\tUnsicherheit\tEinheit\n"
            "Anpassung: Lauf 1: U\n"
            "a\t238,9\t2,7\tV\n"
            "R²\t0,99871\t\t\n");
}

// Δt = 1,5 and ΔU = 4,5 − 1 = 3,5 give 3,5 / 1,5 = 2,333; choosing the same sample twice makes Δt
// zero and shows a dash.
TEST(ToolResults, TwoValuesGiveDifferencesAndTheSlopeWithItsUnit) {
  const std::vector<double> xs{0, 0.5, 1.5};
  const std::vector<double> ys{1, 2, 4.5};
  const Series series{{"t", "s"}, {"U", "V"}, xs, ys};
  const ResultBlock block = TwoValuesResult("Lauf 1: U", series, 0, series, 2);
  EXPECT_EQ(block.title, "Zwei Messwerte: Lauf 1: U");
  ASSERT_EQ(block.rows.size(), 3u);
  EXPECT_EQ(block.rows[0].shown, "Δt = 1,5 s");
  EXPECT_EQ(block.rows[1].shown, "ΔU = 3,5 V");
  EXPECT_EQ(block.rows[2].shown, "Steigung = 2,333 V/s");
  EXPECT_EQ(block.rows[2].unit, "V/s");
  // The same sample twice has no slope.
  EXPECT_EQ(TwoValuesResult("", series, 1, series, 1).rows[2].shown, "Steigung = –");
}

// The shown text uses a typographic minus, while the stored value stays the plain double −2.125.
TEST(ToolResults, OneValueShowsBothCoordinates) {
  const std::vector<double> xs{0, 0.25};
  const std::vector<double> ys{1, -2.125};
  const ResultBlock block = ValueResult("Lauf 2: A", {{"t", "s"}, {"A", "V"}, xs, ys}, 1);
  ASSERT_EQ(block.rows.size(), 2u);
  EXPECT_EQ(block.rows[0].shown, "t = 0,25 s");
  EXPECT_EQ(block.rows[1].shown, "A = −2,125 V");
  EXPECT_EQ(block.rows[1].value, -2.125);
}

}  // namespace
}  // namespace tarvik::analysis
