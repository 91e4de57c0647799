#pragma once
// What the analysis window shows, without the window: the runs in the order they
// joined, which of their columns are plotted, the colour each curve was given when it
// appeared, and the plot layout that follows from them. Colours stay with their curve
// while others are switched on and off, so a run keeps its look through a lesson.
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/plot_layout.h"
#include "analysis/series.h"

namespace tarvik::analysis {

class ViewState {
 public:
  // Adds `run` with all its columns shown; returns its index. A name already taken gets
  // a number: "TY-Schreiber (2)".
  std::size_t AddRun(Run run);
  // Adds a column (a calibrated or calculated one) to run `run`, shown.
  void AddColumn(std::size_t run, Column column);

  const std::vector<Run>& Runs() const { return runs_; }
  bool Empty() const { return runs_.empty(); }
  Series SeriesOf(CurveRef ref) const { return runs_.at(ref.run).SeriesOf(ref.column); }

  void Show(CurveRef ref, bool shown);
  bool Shown(CurveRef ref) const;

  // The shown curves in run and column order, with their axes and the titles.
  PlotLayout Layout() const;

 private:
  struct Curve {
    CurveRef ref;
    std::size_t colour;
    bool shown;
  };
  template <typename Curves>
  static auto& CurveAt(Curves& curves, CurveRef ref);
  void AddCurve(CurveRef ref);
  std::string UniqueName(const std::string& wanted) const;

  std::vector<Run> runs_;
  std::vector<Curve> curves_;  // in run and column order
  std::size_t nextColour_ = 0;
};

}  // namespace tarvik::analysis
