#pragma once
// The analysis window's plot: QCustomPlot with the curves of the shown runs, German
// number labels, a legend, the wheel and a drawn box to zoom (right button, or the left
// with Ctrl), the left button to pan, and the marks the tools put on it. While a
// measuring tool is chosen, the left button reports its positions to the window instead
// of panning.
#include <qcustomplot.h>

#include <span>

#include "analysis/cursor_snap.h"
#include "analysis/plot_layout.h"
#include "analysis/view_state.h"

namespace tarvik {

class PlotView : public QCustomPlot {
  Q_OBJECT

 public:
  explicit PlotView(QWidget* parent);

  // The plot is drawn anew once the event loop runs, however many changes came before.
  // Rebuilds the curves and axis titles; keeps the ranges.
  void ShowCurves(const analysis::PlotLayout& layout, const analysis::ViewState& state);
  // Every shown sample in view.
  void ShowAll();
  void SetLook(const analysis::PlotLook& look);
  void SetToolActive(bool active) { toolActive_ = active; }

  QCPAxis* ValueAxisOf(analysis::ValueAxis axis) const;
  analysis::PixelScale ScaleOf(analysis::ValueAxis axis) const;

  // The tools' marks, drawn above the curves until cleared.
  void ClearMarks();
  void AddSampleMark(double x, double y, analysis::ValueAxis axis, const QColor& colour,
                     const QString& label, bool crosshair);
  void AddRangeMark(std::span<const double> xs, std::span<const double> ys, double from, double to,
                    analysis::ValueAxis axis, const QColor& colour);
  void AddLineMark(double x, double y, double slope, analysis::ValueAxis axis,
                   const QColor& colour);
  void AddCurveMark(std::span<const double> xs, std::span<const double> ys,
                    analysis::ValueAxis axis, const QColor& colour, const QString& name);

 signals:
  // A measuring tool's press, drag and release, in widget pixels.
  void toolPressed(QPointF position);
  void toolDragged(QPointF position);
  void toolReleased(QPointF position);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QCPAbstractPlottable* AddPlottable(std::span<const double> xs, std::span<const double> ys,
                                     analysis::ValueAxis axis);
  QCPGraph* AddGraph(std::span<const double> xs, std::span<const double> ys,
                     analysis::ValueAxis axis);
  void SetMarkers(QCPAbstractPlottable& plottable) const;
  void ApplyLook();

  analysis::PlotLook look_;
  bool toolActive_ = false;
  bool toolDragging_ = false;
  std::vector<QCPAbstractPlottable*> marks_;
};

}  // namespace tarvik
