/*
 * Checks Calibrate, which maps a voltage column through the straight line given by two (voltage,
 * value) points into a named column, and the messages it gives when no line can be formed. Also
 * checks ColumnNameProblem and Run::Find.
 */
#include "analysis/calibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::analysis {
namespace {

// 0,50 V ≙ 0 °C and 2,50 V ≙ 100 °C: 50 °C per volt from 0,5 V on; gaps stay gaps.
TEST(Calibration, TheLineThroughTwoPointsMakesANewColumn) {
  const Column input{{"A", "V"}, {0.5, 2.5, 1.0, 0.0, NAN}};
  const Calibrated made = Calibrate(input, {{0.5, 0}, {2.5, 100}, {"Temperatur", "°C"}});
  ASSERT_EQ(made.error, "");
  EXPECT_EQ(made.column.quantity.name, "Temperatur");
  EXPECT_EQ(made.column.quantity.unit, "°C");
  ASSERT_EQ(made.column.values.size(), 5u);
  EXPECT_DOUBLE_EQ(made.column.values[0], 0);
  EXPECT_DOUBLE_EQ(made.column.values[1], 100);
  EXPECT_DOUBLE_EQ(made.column.values[2], 25);
  EXPECT_DOUBLE_EQ(made.column.values[3], -25);
  EXPECT_TRUE(std::isnan(made.column.values[4]));
  // The points in either order, and a falling line.
  EXPECT_DOUBLE_EQ(Calibrate(input, {{2.5, 100}, {0.5, 0}, {}}).column.values[2], 25);
  // The line through (0, 10) and (5, 0) falls by 2 per volt, so 2.5 V gives 5.
  EXPECT_DOUBLE_EQ(Calibrate(input, {{0, 10}, {5, 0}, {}}).column.values[1], 5);
}

TEST(Calibration, RefusesPointsThatGiveNoLine) {
  const Column input{{"A", "V"}, {1}};
  // Equal voltages would give a line with no finite slope.
  EXPECT_EQ(Calibrate(input, {{1.5, 0}, {1.5, 100}, {"T", "°C"}}).error,
            "Die beiden Spannungen müssen verschieden sein, sonst ergibt sich keine Gerade.");
  EXPECT_EQ(Calibrate(input, {{NAN, 0}, {1.5, 100}, {"T", "°C"}}).error,
            "Bitte für beide Punkte Spannung und Wert angeben.");
}

TEST(ColumnNames, ANewColumnNeedsAFreshName) {
  analysis::Run run;
  run.x = {{"t", "s"}, {0}};
  run.columns = {{{"A", "V"}, {1}}, {{"B", "V"}, {2}}};
  EXPECT_EQ(ColumnNameProblem(run, "Temperatur"), "");
  EXPECT_EQ(ColumnNameProblem(run, "B"), "Es gibt schon eine Spalte „B“.");
  // The x column's name is taken too, not only the measured columns.
  EXPECT_EQ(ColumnNameProblem(run, "t"), "Es gibt schon eine Spalte „t“.");
  // A name of blanks only counts as no name.
  EXPECT_EQ(ColumnNameProblem(run, "  "), "Die neue Spalte braucht einen Namen.");
  EXPECT_EQ(run.Find("B"), 1u);
  // Find searches the measured columns only: B is found at index 1, and the x column t is not
  // found.
  EXPECT_FALSE(run.Find("t"));
}

}  // namespace
}  // namespace tarvik::analysis
