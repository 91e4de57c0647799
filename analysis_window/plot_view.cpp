/*
 * Builds and drives the analysis plot on QCustomPlot. The constructor sets a German locale,
 * dragging and wheel zoom over x and both value axes, and the current look. ShowCurves rebuilds
 * every curve from a layout and the view state, using a graph when x ascends and a QCPCurve
 * otherwise. The tools' marks are items plus extra graphs kept in marks_, so SetLook can skip them
 * when it resets line widths and ClearMarks can remove them while the run curves stay. The mouse
 * handlers send a left-button press, its drags and its release to the tool signals while a tool is
 * active and no zoom box starts; every other event goes on to QCustomPlot.
 */
#include "analysis_window/plot_view.h"

#include <QMouseEvent>

namespace tarvik {
namespace {

QColor ColourOf(analysis::Rgb rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}

QVector<double> Values(std::span<const double> values) {
  return QVector<double>(values.begin(), values.end());
}

// The drawn box zooms when it starts with the right button, or with the left and Ctrl.
bool StartsZoomBox(const QMouseEvent& event) {
  return event.button() == Qt::RightButton ||
         (event.button() == Qt::LeftButton && event.modifiers() & Qt::ControlModifier);
}

}  // namespace

PlotView::PlotView(QWidget* parent) : QCustomPlot(parent), look_(analysis::LookFor(false)) {
  setObjectName("analysisPlot");
  QLocale german(QLocale::German, QLocale::Germany);
  // Without group separators, 1234.5 shows as "1234,5" rather than "1.234,5".
  german.setNumberOptions(QLocale::OmitGroupSeparator);
  setLocale(german);
  // The "g" format picks fixed or exponent form by magnitude, and "b" draws exponents as powers of
  // ten.
  for (QCPAxis* axis : {xAxis, yAxis, yAxis2}) axis->setNumberFormat("gb");
  legend->setVisible(true);
  setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  // Dragging and zooming move x together with both value axes, so the left and right scales stay
  // in step.
  axisRect()->setRangeDragAxes({xAxis}, {yAxis, yAxis2});
  axisRect()->setRangeZoomAxes({xAxis}, {yAxis, yAxis2});
  // Many thousand points stay smooth to pan: no antialiasing while the mouse drags.
  setNoAntialiasingOnDrag(true);
  ApplyLook();
}

void PlotView::ShowCurves(const analysis::PlotLayout& layout, const analysis::ViewState& state) {
  // clearPlottables also deletes the graphs the marks added, so marks_ is emptied too; pointers
  // left in it would dangle for SetLook and ClearMarks.
  clearItems();
  clearPlottables();
  marks_.clear();
  for (const analysis::PlottedCurve& curve : layout.curves) {
    const analysis::Series series = state.SeriesOf(curve.ref);
    QCPAbstractPlottable* plottable = AddPlottable(series.xs, series.ys, curve.axis);
    plottable->setName(QString::fromStdString(curve.legend));
    plottable->setPen(QPen(ColourOf(curve.colour), look_.lineWidth));
    SetMarkers(*plottable);
  }
  xAxis->setLabel(QString::fromStdString(layout.xTitle));
  yAxis->setLabel(QString::fromStdString(layout.leftTitle));
  yAxis2->setLabel(QString::fromStdString(layout.rightTitle));
  // The right axis is hidden whenever the layout gives it no title.
  yAxis2->setVisible(!layout.rightTitle.empty());
  replot(rpQueuedReplot);
}

// A graph draws its samples in the order of x, fast also for a million of them; a
// recording whose x goes back and forth (X-y) is a curve in its own order instead.
QCPAbstractPlottable* PlotView::AddPlottable(std::span<const double> xs, std::span<const double> ys,
                                             analysis::ValueAxis axis) {
  // For example, xs {0, 1, 2} becomes a graph, while xs {0, 2, 1} becomes a QCPCurve that joins
  // the points in their given order.
  if (std::is_sorted(xs.begin(), xs.end())) return AddGraph(xs, ys, axis);
  auto* curve = new QCPCurve(xAxis, ValueAxisOf(axis));
  curve->setData(Values(xs), Values(ys));
  return curve;
}

QCPGraph* PlotView::AddGraph(std::span<const double> xs, std::span<const double> ys,
                             analysis::ValueAxis axis) {
  QCPGraph* graph = addGraph(xAxis, ValueAxisOf(axis));
  // The sort check is repeated here because the mark functions call AddGraph directly; with
  // unsorted keys the graph sorts the data by x itself.
  graph->setData(Values(xs), Values(ys), std::is_sorted(xs.begin(), xs.end()));
  return graph;
}

void PlotView::SetMarkers(QCPAbstractPlottable& plottable) const {
  // A marker size of zero or less gives an empty scatter style, so only lines are drawn.
  const QCPScatterStyle style = look_.markerSize > 0
                                    ? QCPScatterStyle(QCPScatterStyle::ssDisc, look_.markerSize)
                                    : QCPScatterStyle();
  // The scatter style belongs to the subclasses, so each one is set through its own cast; any
  // other plottable stays without markers.
  if (auto* graph = qobject_cast<QCPGraph*>(&plottable)) graph->setScatterStyle(style);
  if (auto* curve = qobject_cast<QCPCurve*>(&plottable)) curve->setScatterStyle(style);
}

// A little room above and below the curves, so that none runs along an axis; a flat
// line would leave its axis without a span.
void PlotView::ShowAll() {
  // Passing true fits the axes to visible plottables only.
  rescaleAxes(true);
  // For example, a y range of 0…10 around its centre 5 becomes −0.5…10.5.
  for (QCPAxis* axis : {yAxis, yAxis2}) axis->scaleRange(1.1, axis->range().center());
  // A flat line at y = 3 gives a range of size 0, which is widened to 2…4.
  for (QCPAxis* axis : {xAxis, yAxis, yAxis2})
    if (axis->range().size() == 0)
      axis->setRange(axis->range().center() - 1, axis->range().center() + 1);
  replot();
}

void PlotView::SetLook(const analysis::PlotLook& look) {
  look_ = look;
  ApplyLook();
  for (int i = 0; i < plottableCount(); ++i) {
    QCPAbstractPlottable* curve = plottable(i);
    // Marks keep the pens they were drawn with; only the run curves take the new line width and
    // markers.
    if (std::find(marks_.begin(), marks_.end(), curve) != marks_.end()) continue;
    QPen pen = curve->pen();
    pen.setWidthF(look_.lineWidth);
    curve->setPen(pen);
    SetMarkers(*curve);
  }
  replot(rpQueuedReplot);
}

// Black axes, text and grid in both looks; the projector's are heavier and larger.
void PlotView::ApplyLook() {
  QFont font = this->font();
  font.setPointSize(look_.fontPoints);
  QFont bold = font;
  bold.setBold(true);
  const QPen axisPen(Qt::black, look_.axisWidth);
  for (QCPAxis* axis : {xAxis, yAxis, yAxis2}) {
    axis->setTickLabelFont(font);
    axis->setLabelFont(bold);
    axis->setBasePen(axisPen);
    axis->setTickPen(axisPen);
    axis->setSubTickPen(axisPen);
    axis->setTickLabelColor(Qt::black);
    axis->setLabelColor(Qt::black);
    // Only x and the left axis get a grid, so the grid follows the left scale alone.
    axis->grid()->setVisible(axis != yAxis2 && look_.grid);
  }
  QFont legendFont = font;
  legendFont.setPointSize(look_.legendPoints);
  legend->setFont(legendFont);
  legend->setBorderPen(axisPen);
}

QCPAxis* PlotView::ValueAxisOf(analysis::ValueAxis axis) const {
  return axis == analysis::ValueAxis::kLeft ? yAxis : yAxis2;
}

analysis::PixelScale PlotView::ScaleOf(analysis::ValueAxis axis) const {
  const QRect area = axisRect()->rect();
  const QCPAxis* value = ValueAxisOf(axis);
  // This is data units per pixel: 10 s across 500 px gives 0.02 s per pixel. The max with 1 keeps
  // a collapsed axis rect from dividing by zero.
  return {xAxis->range().size() / std::max(1, area.width()),
          value->range().size() / std::max(1, area.height())};
}

void PlotView::ClearMarks() {
  // clearItems removes the tracers, labels and lines, and the loop removes the graphs the marks
  // added; the run curves stay.
  clearItems();
  for (QCPAbstractPlottable* mark : marks_) removePlottable(mark);
  marks_.clear();
}

void PlotView::AddSampleMark(double x, double y, analysis::ValueAxis axis, const QColor& colour,
                             const QString& label, bool crosshair) {
  auto* tracer = new QCPItemTracer(this);
  tracer->position->setAxes(xAxis, ValueAxisOf(axis));
  tracer->position->setCoords(x, y);
  tracer->setStyle(crosshair ? QCPItemTracer::tsCrosshair : QCPItemTracer::tsCircle);
  // The tracer is twice the marker size, or 10 px when markers are off.
  tracer->setSize(look_.markerSize > 0 ? 2 * look_.markerSize : 10);
  tracer->setPen(QPen(colour, look_.markWidth, Qt::DashLine));
  auto* text = new QCPItemText(this);
  text->position->setAxes(xAxis, ValueAxisOf(axis));
  text->position->setCoords(x, y);
  // The label is anchored by its bottom-left corner at the sample, so it sits above and to the
  // right of it.
  text->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
  text->setPadding(QMargins(6, 2, 6, 2));
  text->setText(label);
  text->setFont(legend->font());
  text->setColor(Qt::black);
  // A nearly opaque white box keeps the label readable over the curves.
  text->setBrush(QColor(255, 255, 255, 220));
  text->setPen(QPen(colour));
}

void PlotView::AddRangeMark(std::span<const double> xs, std::span<const double> ys, double from,
                            double to, analysis::ValueAxis axis, const QColor& colour) {
  // The range is filled between its samples and the zero line with the mark's colour at alpha 60
  // of 255; the graph draws no outline and has no legend entry.
  QCPGraph* area = AddGraph(xs, ys, axis);
  marks_.push_back(area);
  area->removeFromLegend();
  area->setPen(Qt::NoPen);
  QColor fill = colour;
  fill.setAlpha(60);
  area->setBrush(QBrush(fill));
  for (const double x : {from, to}) {
    auto* edge = new QCPItemStraightLine(this);
    edge->point1->setAxes(xAxis, ValueAxisOf(axis));
    edge->point2->setAxes(xAxis, ValueAxisOf(axis));
    // Two points with the same x, at y 0 and y 1, make an endless vertical edge at x.
    edge->point1->setCoords(x, 0);
    edge->point2->setCoords(x, 1);
    edge->setPen(QPen(colour, look_.markWidth, Qt::DashLine));
  }
}

void PlotView::AddLineMark(double x, double y, double slope, analysis::ValueAxis axis,
                           const QColor& colour) {
  auto* line = new QCPItemStraightLine(this);
  line->point1->setAxes(xAxis, ValueAxisOf(axis));
  line->point2->setAxes(xAxis, ValueAxisOf(axis));
  line->point1->setCoords(x, y);
  // The second point lies one x unit further on, so the line passes through (x, y) with the given
  // slope: x 2, y 3 and slope 0.5 give (3, 3.5).
  line->point2->setCoords(x + 1, y + slope);
  line->setPen(QPen(colour, look_.markWidth));
}

void PlotView::AddCurveMark(std::span<const double> xs, std::span<const double> ys,
                            analysis::ValueAxis axis, const QColor& colour, const QString& name) {
  // A curve mark, unlike the other marks, keeps a legend entry under `name`, dashed and one unit
  // wider than the mark width.
  QCPGraph* curve = AddGraph(xs, ys, axis);
  marks_.push_back(curve);
  curve->setName(name);
  curve->setPen(QPen(colour, look_.markWidth + 1, Qt::DashLine));
}

void PlotView::mousePressEvent(QMouseEvent* event) {
  // The mode is chosen anew on each press. A right press or a Ctrl+left press draws a zoom box; a
  // plain left press is left to panning or to the tool.
  setSelectionRectMode(StartsZoomBox(*event) ? QCP::srmZoom : QCP::srmNone);
  if (toolActive_ && event->button() == Qt::LeftButton && selectionRectMode() == QCP::srmNone) {
    toolDragging_ = true;
    // Returning here keeps QCustomPlot from starting a range drag under the tool.
    emit toolPressed(event->position());
    return;
  }
  QCustomPlot::mousePressEvent(event);
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
  // While a tool drag is under way, moves go only to the tool.
  if (toolDragging_) {
    emit toolDragged(event->position());
    return;
  }
  QCustomPlot::mouseMoveEvent(event);
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left release ends a tool drag; other releases during it go on to QCustomPlot.
  if (toolDragging_ && event->button() == Qt::LeftButton) {
    toolDragging_ = false;
    emit toolReleased(event->position());
    return;
  }
  QCustomPlot::mouseReleaseEvent(event);
}

}  // namespace tarvik
