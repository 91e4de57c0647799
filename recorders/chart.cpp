/*
 * Keeps a persistent image the size of the widget and draws the chart on it through a canvas. Most
 * setters store a changed property and request a full repaint. Line, Trace and Point draw onto the
 * image at once and show it at the next widget update. A paint event refits the image and runs any
 * pending Paint (background, axes, then the owner's OnPainted). It then copies the image to the
 * screen.
 */
#include "recorders/chart.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QPainter>

#include "draw/qt_canvas.h"
#include "recorders/chart_paint.h"
#include "recorders/qt_chart_canvas.h"

namespace tarvik {

TDiagramm::TDiagramm(QWidget* parent)
    : QWidget(parent), imageCanvas_(std::make_unique<QtChartCanvas>(image_)) {
  // canvas_ starts on the image; UseCanvas may point it elsewhere while imageCanvas_ stays bound
  // to image_.
  canvas_ = imageCanvas_.get();
  imageCanvas_->SetFont(font());
  setAttribute(Qt::WA_OpaquePaintEvent);  // the image covers the whole widget
  resize(300, 200);
  // Creates the first image at the initial 300 x 200 size, so Line or Point called before any
  // paint event already has a surface.
  FitImage();
}

TDiagramm::~TDiagramm() = default;

template <typename T>
void TDiagramm::Assign(T DiagramProperties::*field, const T& value, bool repaint) {
  // An equal value returns here, so setting the current value again neither stores nor requests a
  // repaint.
  if (props_.*field == value) return;
  props_.*field = value;
  if (repaint) Invalidate();
}

void TDiagramm::SetColor(Colour colour) {
  Assign(&DiagramProperties::Color, colour, true);
}
void TDiagramm::SetColorGrid(Colour colour) {
  Assign(&DiagramProperties::ColorGrid, colour, true);
}
void TDiagramm::SetColorText(Colour colour) {
  Assign(&DiagramProperties::ColorText, colour, true);
}
void TDiagramm::SetColorPoint(Colour colour) {
  Assign(&DiagramProperties::ColorPoint, colour, false);
}
void TDiagramm::SetColorLine(Colour colour) {
  Assign(&DiagramProperties::ColorLine, colour, false);
}
void TDiagramm::SetSample(bool sample) {
  Assign(&DiagramProperties::Sample, sample, true);
}
void TDiagramm::SetCaptionX(const QString& caption) {
  Assign(&DiagramProperties::CaptionX, caption.toStdString(), true);
}
void TDiagramm::SetCaptionY(const QString& caption) {
  Assign(&DiagramProperties::CaptionY, caption.toStdString(), true);
}
void TDiagramm::SetCaption(const QString& caption) {
  Assign(&DiagramProperties::Caption, caption.toStdString(), true);
}
void TDiagramm::SetXmin(double value) {
  Assign(&DiagramProperties::Xmin, value, true);
}
void TDiagramm::SetXmax(double value) {
  Assign(&DiagramProperties::Xmax, value, true);
}
void TDiagramm::SetXdiv(double value) {
  Assign(&DiagramProperties::Xdiv, value, true);
}
void TDiagramm::SetYmin(double value) {
  Assign(&DiagramProperties::Ymin, value, true);
}
void TDiagramm::SetYmax(double value) {
  Assign(&DiagramProperties::Ymax, value, true);
}
void TDiagramm::SetYdiv(double value) {
  Assign(&DiagramProperties::Ydiv, value, true);
}
void TDiagramm::SetBorderLeft(int pixels) {
  Assign(&DiagramProperties::BorderLeft, pixels, true);
}
void TDiagramm::SetBorderRight(int pixels) {
  Assign(&DiagramProperties::BorderRight, pixels, true);
}
void TDiagramm::SetBorderTop(int pixels) {
  Assign(&DiagramProperties::BorderTop, pixels, true);
}
void TDiagramm::SetBorderBottom(int pixels) {
  Assign(&DiagramProperties::BorderBottom, pixels, true);
}
void TDiagramm::SetTyp(TDiaType typ) {
  Assign(&DiagramProperties::Typ, typ, true);
}
void TDiagramm::SetMarker(TMarkerOptions marker) {
  Assign(&DiagramProperties::Marker, marker, true);
}
void TDiagramm::SetMarkerGroesse(int halfSize) {
  if (halfSize >= 0) Assign(&DiagramProperties::MarkerGroesse, halfSize, false);
}

// The image always has the widget's size (at least one pixel) in device pixels, so it
// stays sharp on scaled screens; a new image starts in the background colour and asks
// for a full paint.
void TDiagramm::FitImage() {
  // Example: a 300 x 200 widget at ratio 2 gives a 600 x 400 image with a device-independent size
  // of 300 x 200, which then matches and returns early.
  const qreal ratio = devicePixelRatioF();
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (image_.deviceIndependentSize().toSize() == wanted && image_.devicePixelRatio() == ratio)
    return;
  // Ends any open drawing session on the old image before image_ is replaced.
  imageCanvas_->End();
  image_ = QImage(wanted * ratio, QImage::Format_RGB32);
  image_.setDevicePixelRatio(ratio);
  // Until Paint runs, the new image shows the background colour instead of undefined pixels.
  image_.fill(ToQColor(props_.Color));
  repaintRequested_ = true;
}

void TDiagramm::Line(double x1, double y1, double x2, double y2) {
  // Refitting first makes direct drawing between paints land on an image of the widget's current
  // size.
  FitImage();
  DrawDiagramLine(props_, transform_, *canvas_, x1, y1, x2, y2);
  AfterDirectDrawing();
}

void TDiagramm::Trace(std::span<const PlotPoint> points) {
  FitImage();
  DrawDiagramTrace(props_, transform_, *canvas_, points, traceLines_);
  AfterDirectDrawing();
}

void TDiagramm::Point(double x, double y) {
  FitImage();
  DrawDiagramPoint(props_, transform_, *canvas_, x, y);
  AfterDirectDrawing();
}

// Drawing outside a paint shows at the next paint event; within a paint the
// session stays open until the paint ends.
void TDiagramm::AfterDirectDrawing() {
  if (painting_) return;
  imageCanvas_->End();
  update();
}

void TDiagramm::Paint() {
  FitImage();
  // Cleared before drawing, so a setter called from OnPainted requests another paint instead of
  // being lost.
  repaintRequested_ = false;
  // While set, Line, Trace and Point called from OnPainted leave the session open and skip update.
  painting_ = true;
  imageCanvas_->SetFont(font());
  PaintDiagram(props_, width(), height(), transform_, *canvas_);
  // OnPainted runs after the axes, so the owner's data lie on top of the grid.
  if (OnPainted) OnPainted(*this);
  painting_ = false;
  imageCanvas_->End();
  // Counts completed Paint calls, whether run from a paint event or called directly.
  ++paintCount_;
  update();
}

void TDiagramm::Invalidate() {
  repaintRequested_ = true;
  update();
}

void TDiagramm::UseCanvas(ChartCanvas* canvas) {
  canvas_ = canvas ? canvas : imageCanvas_.get();
}

void TDiagramm::paintEvent(QPaintEvent*) {
  FitImage();
  // Paint runs before the image is copied, so this same event shows the refreshed image.
  if (repaintRequested_) Paint();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void TDiagramm::changeEvent(QEvent* event) {
  // The chart draws its texts in the font it has from its parent.
  if (event->type() == QEvent::FontChange) Invalidate();
  QWidget::changeEvent(event);
}

void TDiagramm::contextMenuEvent(QContextMenuEvent* event) {
  // Without a menu a right click does nothing.
  if (popUpMenu_) popUpMenu_->popup(event->globalPos());
}

}  // namespace tarvik
