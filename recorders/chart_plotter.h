#pragma once
// Draws a recorder's lines and markers on its chart: red for the combination curve, the
// selection highlight colour for input B.
#include "recorders/chart.h"
#include "recorders/plotter.h"

namespace tarvik {

class ChartPlotter : public Plotter {
 public:
  explicit ChartPlotter(TDiagramm& chart) : chart_(chart) {}
  void SetInk(Ink ink) override { chart_.SetColorLine(ink == Ink::Red ? kPureRed : kHighlight); }
  void Line(double x1, double y1, double x2, double y2) override { chart_.Line(x1, y1, x2, y2); }
  void Trace(std::span<const PlotPoint> points) override { chart_.Trace(points); }
  void Point(double x, double y) override { chart_.Point(x, y); }
  void SetPenMode(PenMode mode) override { chart_.Canvas().SetPenMode(mode); }

 private:
  TDiagramm& chart_;
};

}  // namespace tarvik
