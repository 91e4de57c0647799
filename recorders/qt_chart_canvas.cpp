#include "recorders/qt_chart_canvas.h"

#include <QFontMetrics>

namespace tarvik {

void QtChartCanvas::SetFont(const QFont& font) {
  font_ = font;
  if (painter_) painter_->setFont(font_);
}

void QtChartCanvas::SetFontSize(int size) {
  font_.setPixelSize(size);
  if (painter_) painter_->setFont(font_);
}

QPainter& QtChartCanvas::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setFont(font_);
    settingsChanged_ = true;
  }
  if (!settingsChanged_) return *painter_;
  settingsChanged_ = false;
  // Raster XOR works on the pixel bits, so a second drawing undoes the first exactly.
  painter_->setCompositionMode(mode_ == PenMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                     : QPainter::CompositionMode_SourceOver);
  painter_->setPen(pen_);
  painter_->setBrush(brush_);
  return *painter_;
}

void QtChartCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  // Right and bottom edges excluded, as the classic rectangle primitive draws them.
  Painter().drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void QtChartCanvas::FillRect(int x1, int y1, int x2, int y2) {
  Painter().fillRect(x1, y1, x2 - x1, y2 - y1, brush_);
}

void QtChartCanvas::Line(int x1, int y1, int x2, int y2) {
  Painter().drawLine(x1, y1, x2, y2);
}

void QtChartCanvas::Lines(std::span<const PixelLine> lines) {
  lines_.clear();
  for (const PixelLine& line : lines) lines_.emplace_back(line.x1, line.y1, line.x2, line.y2);
  Painter().drawLines(lines_.data(), static_cast<int>(lines_.size()));
}

void QtChartCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Painter().drawEllipse(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void QtChartCanvas::TextOut(int x, int y, const std::string& text) {
  QPainter& painter = Painter();
  painter.setPen(fontColour_);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(brush_);
  painter.drawText(QRect(x, y, 10000, 10000), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(text));
  painter.setBackgroundMode(Qt::TransparentMode);
  settingsChanged_ = true;  // the pen was the font colour
}

void QtChartCanvas::TextOutRotated(int x, int y, const std::string& text) {
  QPainter& painter = Painter();
  const int width = TextWidth(text);
  painter.save();
  painter.translate(x, y + width / 2);
  painter.rotate(-90);
  painter.setPen(fontColour_);
  painter.drawText(QRect(0, 0, width, TextHeight(text)), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(text));
  painter.restore();
}

int QtChartCanvas::TextWidth(const std::string& text) const {
  return QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
}

int QtChartCanvas::TextHeight(const std::string&) const {
  return QFontMetrics(font_).height();
}

}  // namespace tarvik
