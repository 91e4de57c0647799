/*
 * Carries the Canvas calls onto a QPainter, turning the toolkit's colour values into QColors on
 * each call. Pen and brush go straight to the painter, but the font colour is only remembered:
 * TextOut swaps it in as the pen and puts the old pen back, so later lines and outlines keep their
 * colour.
 */
#include "draw/qt_canvas.h"

#include <QApplication>
#include <QPalette>

namespace tarvik {

QColor ToQColor(Colour colour) {
  // Without the flag the value is RGB with red lowest: 0x0000FF gives (255, 0, 0).
  if (!(colour & kThemeColourFlag))
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  const QPalette palette = QApplication::palette();
  // The palette is read on each call, so a theme change shows on the next paint; indices not
  // listed fall back to the window colour.
  switch (colour & 0xFF) {
    case 5:
      return palette.color(QPalette::Base);  // window background
    case 7:
      return palette.color(QPalette::WindowText);  // menu text
    case 8:
      return palette.color(QPalette::Text);  // window text
    case 13:
      return palette.color(QPalette::Highlight);  // selection highlight
    case 17:
      return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 27:
      return palette.color(QPalette::Highlight).lighter(130);  // active caption gradient
    default:
      return palette.color(QPalette::Window);
  }
}

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {
  // Opaque mode makes drawText fill behind the text with the background, which TextOut sets to the
  // brush colour.
  painter_.setBackgroundMode(Qt::OpaqueMode);
}

void QtCanvas::SetPenColour(Colour colour) {
  painter_.setPen(ToQColor(colour));
}

void QtCanvas::SetBrushColour(Colour colour) {
  brush_ = ToQColor(colour);
  painter_.setBrush(brush_);
}

void QtCanvas::SetFontColour(Colour colour) {
  font_ = ToQColor(colour);
}

void QtCanvas::SetFontSize(int size) {
  QFont font = painter_.font();
  font.setPixelSize(size);
  painter_.setFont(font);
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  // Right and bottom edges excluded, as the classic rectangle primitive draws them.
  painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void QtCanvas::Line(int x1, int y1, int x2, int y2) {
  painter_.drawLine(x1, y1, x2, y2);
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  const QPen pen = painter_.pen();
  painter_.setPen(font_);
  painter_.setBackground(brush_);
  // The huge rectangle only anchors the top-left corner, so text is never wrapped or clipped.
  painter_.drawText(QRect(x, y, 10000, 10000), Qt::AlignLeft | Qt::AlignTop,
                    QString::fromStdString(text));
  painter_.setPen(pen);
}

}  // namespace tarvik
