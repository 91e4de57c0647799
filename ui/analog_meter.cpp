/*
 * TAnal keeps every property in look_ and routes each setter through Assign, which drops a refused
 * or unchanged value and otherwise stores it and calls Paint. Paint renders the whole meter into
 * an offscreen image through PaintMeter on a QtCanvas, keeps it in frame_ and schedules a repaint.
 * paintEvent only copies that cached frame, and resizeEvent redraws it when its size no longer
 * matches the widget.
 */
#include "ui/analog_meter.h"

#include <QMouseEvent>
#include <QPainter>

#include "draw/qt_canvas.h"

namespace tarvik {

TAnal::TAnal(QWidget* parent) : QWidget(parent) {
  resize(190, 145);
}

template <typename T>
void TAnal::Assign(T MeterLook::*field, const T& value, bool acceptable) {
  if (!acceptable || look_.*field == value) return;
  look_.*field = value;
  Paint();
}

void TAnal::SetBKColor(Colour colour) {
  Assign(&MeterLook::BKColor, colour, true);
}
void TAnal::SetBBColor(Colour colour) {
  Assign(&MeterLook::BBColor, colour, true);
}
void TAnal::SetNeedleColor(Colour colour) {
  Assign(&MeterLook::NeedleColor, colour, true);
}
void TAnal::SetValue(int value) {
  Assign(&MeterLook::Value, value, true);
}
void TAnal::SetMax(int max) {
  Assign(&MeterLook::Max, max, max > 1);
}
void TAnal::SetMinor(int minor) {
  Assign(&MeterLook::Minor, minor, minor >= 0 && minor <= 10);
}
void TAnal::SetScale(const QString& scale) {
  Assign(&MeterLook::Scale, scale.toStdString(), scale.size() > 2);
}
void TAnal::SetCaption(const QString& caption) {
  Assign(&MeterLook::Caption, caption.toStdString(), true);
}

void TAnal::Paint() {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&image);
    QtCanvas canvas(painter);
    // Qt reports a pixel size of -1 for a font sized in points, so such fonts fall back to 11
    // pixels.
    PaintMeter(look_, width(), height(), font().pixelSize() > 0 ? font().pixelSize() : 11, canvas);
  }
  frame_ = std::move(image);
  ++paintCount_;
  update();
}

void TAnal::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, frame_);
}

void TAnal::resizeEvent(QResizeEvent*) {
  if (frame_.size() != size()) Paint();
}

void TAnal::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts only when the left button is released inside the widget, so dragging off the
  // meter cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

}  // namespace tarvik
