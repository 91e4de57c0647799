/*
 * Keeps the runs and one Curve entry per column, holding the curve's colour number and whether it
 * is shown. AddRun and AddColumn append data and register curves through AddCurve. Show and Shown
 * find an entry through CurveAt. Layout walks the entries in order to build the plot layout.
 */
#include "analysis/view_state.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarvik::analysis {

std::size_t ViewState::AddRun(Run run) {
  // The run is renamed before it joins runs_, so its name is tested only against the runs already
  // there.
  run.name = UniqueName(run.name);
  runs_.push_back(std::move(run));
  const std::size_t index = runs_.size() - 1;
  for (std::size_t column = 0; column < runs_[index].columns.size(); ++column)
    AddCurve({index, column});
  return index;
}

void ViewState::AddColumn(std::size_t run, Column column) {
  Run& target = runs_.at(run);
  target.columns.push_back(std::move(column));
  AddCurve({run, target.columns.size() - 1});
}

std::string ViewState::UniqueName(const std::string& wanted) const {
  const auto taken = [&](const std::string& name) {
    return std::any_of(runs_.begin(), runs_.end(),
                       [&](const Run& run) { return run.name == name; });
  };
  std::string name = wanted;
  // Numbers always go on the wanted name: "A", "A (2)", "A (3)", never "A (2) (2)".
  for (int n = 2; taken(name); ++n) name = wanted + " (" + std::to_string(n) + ")";
  return name;
}

// Inserted after the run's last curve, so that the curves stay in run and column order.
void ViewState::AddCurve(CurveRef ref) {
  // Finds the first curve of a later run. For a new run that is the end; for a column added to an
  // earlier run, it is the place before the next run's curves.
  const auto after = std::find_if(curves_.begin(), curves_.end(),
                                  [&](const Curve& curve) { return curve.ref.run > ref.run; });
  // Colour numbers only count up, so hiding or adding curves never changes another curve's colour.
  curves_.insert(after, Curve{ref, nextColour_++, true});
}

template <typename Curves>
auto& ViewState::CurveAt(Curves& curves, CurveRef ref) {
  const auto found = std::find_if(curves.begin(), curves.end(),
                                  [&](const auto& curve) { return curve.ref == ref; });
  if (found == curves.end()) throw std::out_of_range("no such curve");
  return *found;
}

void ViewState::Show(CurveRef ref, bool shown) {
  CurveAt(curves_, ref).shown = shown;
}

bool ViewState::Shown(CurveRef ref) const {
  return CurveAt(curves_, ref).shown;
}

PlotLayout ViewState::Layout() const {
  PlotLayout layout;
  std::vector<Quantity> left;
  std::vector<Quantity> right;
  for (const Curve& curve : curves_) {
    if (!curve.shown) continue;
    const Run& run = runs_[curve.ref.run];
    const Quantity& quantity = run.columns[curve.ref.column].quantity;
    if (layout.curves.empty()) layout.xTitle = AxisTitle(run.x.quantity);
    // The first shown curve's unit claims the left axis and every other unit goes right, so V, A,
    // V are placed left, right, left.
    const bool onLeft = left.empty() || left.front().unit == quantity.unit;
    (onLeft ? left : right).push_back(quantity);
    layout.curves.push_back({curve.ref, CurveColour(curve.colour),
                             onLeft ? ValueAxis::kLeft : ValueAxis::kRight,
                             run.name + ": " + quantity.name});
  }
  layout.leftTitle = AxisTitle(left);
  layout.rightTitle = AxisTitle(right);
  return layout;
}

}  // namespace tarvik::analysis
