#pragma once
// Canvas on a QPainter, and the mapping of the toolkit's colour values to Qt colours.
#include <QColor>
#include <QPainter>

#include "draw/canvas.h"

namespace tarvik {

// RGB values directly; theme indices through the application palette.
QColor ToQColor(Colour colour);

class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QPainter& painter);
  void SetPenColour(Colour colour) override;
  void SetBrushColour(Colour colour) override;
  void SetFontColour(Colour colour) override;
  void SetFontSize(int size) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;

 private:
  QPainter& painter_;
  QColor brush_;
  QColor font_;
};

}  // namespace tarvik
