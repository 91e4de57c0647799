// The plot's layout: axis titles from names and units, colours that stay with their
// curve, and a second value axis for curves in another unit.
#include "analysis/plot_layout.h"

#include <gtest/gtest.h>

#include "analysis/view_state.h"

namespace tarvik::analysis {
namespace {

// A quantity without a unit is titled by its name alone, with no trailing "in".
TEST(AxisTitle, NamesTheUnitOrTheNameAlone) {
  EXPECT_EQ(AxisTitle(Quantity{"U", "V"}), "U in V");
  EXPECT_EQ(AxisTitle(Quantity{"Eingänge", ""}), "Eingänge");
}

// Quantities sharing a unit form one group and groups are joined by semicolons; groups follow the
// first appearance of their unit, and a repeated name and unit pair is listed once.
TEST(AxisTitle, GroupsQuantitiesByUnit) {
  const struct {
    std::vector<Quantity> quantities;
    const char* title;
  } cases[] = {
      {{}, ""},
      {{{"U", "V"}}, "U in V"},
      {{{"A", "V"}, {"B", "V"}}, "A, B in V"},
      {{{"U", "V"}, {"U", "V"}}, "U in V"},  // two runs of one quantity
      {{{"I", "mA"}, {"P", "W"}, {"J", "mA"}}, "I, J in mA; P in W"},
  };
  for (const auto& c : cases) EXPECT_EQ(AxisTitle(c.quantities), c.title);
}

// Builds a run with a two-sample time column t in s and one two-sample column per quantity, so
// tests only have to give names and units.
Run MakeRun(const std::string& name, std::vector<Quantity> columns) {
  Run run{name, "", 0, {{"t", "s"}, {0, 1}}, {}};
  for (Quantity& quantity : columns) run.columns.push_back({std::move(quantity), {0, 1}});
  return run;
}

// After curve {0,0} is hidden, the remaining curves keep colours 1 and 2. Colours therefore follow
// the order in which columns were added, not the set of visible curves.
TEST(ViewState, EachCurveKeepsTheColourItWasGiven) {
  ViewState state;
  state.AddRun(MakeRun("Lauf 1", {{"A", "V"}, {"B", "V"}}));
  state.AddRun(MakeRun("Lauf 2", {{"A", "V"}}));
  state.Show({0, 0}, false);
  const PlotLayout layout = state.Layout();
  ASSERT_EQ(layout.curves.size(), 2u);
  EXPECT_EQ(layout.curves[0].ref, (CurveRef{0, 1}));
  EXPECT_EQ(layout.curves[0].colour, CurveColour(1));
  EXPECT_EQ(layout.curves[0].legend, "Lauf 1: B");
  EXPECT_EQ(layout.curves[1].ref, (CurveRef{1, 0}));
  EXPECT_EQ(layout.curves[1].colour, CurveColour(2));
  EXPECT_NE(CurveColour(1), CurveColour(2));
}

// The second and third runs with an existing name get the suffixes (2) and (3), and the legend
// uses the renamed name.
TEST(ViewState, RunsOfOneNameAreNumbered) {
  ViewState state;
  state.AddRun(MakeRun("TY-Schreiber", {{"A", "V"}}));
  state.AddRun(MakeRun("TY-Schreiber", {{"A", "V"}}));
  state.AddRun(MakeRun("TY-Schreiber", {{"A", "V"}}));
  EXPECT_EQ(state.Runs()[1].name, "TY-Schreiber (2)");
  EXPECT_EQ(state.Runs()[2].name, "TY-Schreiber (3)");
  EXPECT_EQ(state.Layout().curves[2].legend, "TY-Schreiber (3): A");
}

// The new column sorts after run 0's first column in the layout, yet it takes colour 2, because
// run 1's column already holds colour 1.
TEST(ViewState, AnAddedColumnJoinsItsRunWithANewColour) {
  ViewState state;
  state.AddRun(MakeRun("Lauf 1", {{"A", "V"}}));
  state.AddRun(MakeRun("Lauf 2", {{"A", "V"}}));
  state.AddColumn(0, {{"P", "W"}, {1, 2}});
  const PlotLayout layout = state.Layout();
  ASSERT_EQ(layout.curves.size(), 3u);
  EXPECT_EQ(layout.curves[1].ref, (CurveRef{0, 1}));
  EXPECT_EQ(layout.curves[1].colour, CurveColour(2));
  EXPECT_EQ(state.Runs()[0].columns.size(), 2u);
}

// With every curve shown, the first curve's unit V takes the left axis and °C goes right. Once U
// and U2 are hidden, °C is the only unit, so it moves left and the right title empties.
TEST(ViewState, ASecondUnitGoesToTheRightAxis) {
  ViewState state;
  state.AddRun(MakeRun("Lauf 1", {{"U", "V"}, {"T", "°C"}, {"U2", "V"}}));
  PlotLayout layout = state.Layout();
  EXPECT_EQ(layout.xTitle, "t in s");
  EXPECT_EQ(layout.leftTitle, "U, U2 in V");
  EXPECT_EQ(layout.rightTitle, "T in °C");
  EXPECT_EQ(layout.curves[1].axis, ValueAxis::kRight);
  EXPECT_EQ(layout.curves[2].axis, ValueAxis::kLeft);

  // The first shown curve decides the left axis; one unit needs no second axis.
  state.Show({0, 0}, false);
  state.Show({0, 2}, false);
  layout = state.Layout();
  EXPECT_EQ(layout.leftTitle, "T in °C");
  EXPECT_EQ(layout.rightTitle, "");
  EXPECT_EQ(layout.curves[0].axis, ValueAxis::kLeft);
}

// Showing a column index past the run's columns throws std::out_of_range instead of being ignored.
TEST(ViewState, NothingShownLeavesNoTitles) {
  ViewState state;
  state.AddRun(MakeRun("Lauf 1", {{"U", "V"}}));
  state.Show({0, 0}, false);
  const PlotLayout layout = state.Layout();
  EXPECT_TRUE(layout.curves.empty());
  EXPECT_EQ(layout.leftTitle, "");
  EXPECT_FALSE(state.Shown({0, 0}));
  EXPECT_THROW(state.Show({0, 1}, true), std::out_of_range);
}

}  // namespace
}  // namespace tarvik::analysis
