#include "recorders/qt_chart_canvas.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <optional>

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

// Qt strokes a wide line as a polygon, row by row, at a high cost per line and per
// row; a line along a row or column, or one column across, is filled as the
// rectangles its stroke covers instead. That gives the same pixels only for the
// trace's pen (two pixels, square caps) painting opaquely and unscaled: the order of
// the fills and strokes cannot show then, nor can a pixel covered twice.
void QtChartCanvas::Lines(std::span<const PixelLine> lines) {
  QPainter& painter = Painter();
  const bool fills = FillsLines(painter);
  QRgb* const pixels = fills && image_.format() == QImage::Format_RGB32
                           ? reinterpret_cast<QRgb*>(image_.bits())
                           : nullptr;
  lines_.clear();
  for (const PixelLine& line : lines) {
    if (fills) {
      if (const std::optional<PixelRect> cover = AxisLineCover(line)) {
        Fill(*cover, 0, 0, pixels);
        continue;
      }
      if (std::abs(line.x2 - line.x1) == 1 && WellInside(line)) {
        const std::vector<PixelRect>& cover = SteepCover(line.x2 - line.x1, line.y2 - line.y1);
        for (const PixelRect& rect : cover) Fill(rect, line.x1, line.y1, pixels);
        if (!cover.empty()) continue;
      }
    }
    lines_.emplace_back(line.x1, line.y1, line.x2, line.y2);
  }
  if (!lines_.empty()) painter.drawLines(lines_.data(), static_cast<int>(lines_.size()));
}

// The rectangles are a few pixels wide: Qt's fill would cost a call per row, so the
// pixels of the chart's own image are set directly, as an opaque fill sets them.
// That is safe beside the open painter: it draws straight into the same pixels, and
// an image being painted on is never shared (a copy of it is a deep one). Images of
// other formats are filled by the painter.
void QtChartCanvas::Fill(const PixelRect& rect, int x, int y, QRgb* pixels) {
  const int left = std::max(rect.x1 + x, 0), right = std::min(rect.x2 + x, image_.width());
  const int top = std::max(rect.y1 + y, 0), bottom = std::min(rect.y2 + y, image_.height());
  if (left >= right || top >= bottom) return;
  if (!pixels) {
    Painter().fillRect(left, top, right - left, bottom - top, pen_.color());
    return;
  }
  const qsizetype stride = image_.bytesPerLine() / sizeof(QRgb);
  const QRgb colour = pen_.color().rgb();
  for (QRgb* row = pixels + top * stride; row < pixels + bottom * stride; row += stride)
    std::fill(row + left, row + right, colour);
}

bool QtChartCanvas::FillsLines(const QPainter& painter) const {
  return mode_ == PenMode::Copy && pen_.width() == 2 && pen_.style() == Qt::SolidLine &&
         pen_.capStyle() == Qt::SquareCap && pen_.color().alpha() == 255 &&
         painter.deviceTransform().type() == QTransform::TxNone && !painter.hasClipping() &&
         !painter.testRenderHint(QPainter::Antialiasing);
}

bool QtChartCanvas::WellInside(const PixelLine& line) const {
  constexpr int kMargin = 3;  // beyond the pen's reach
  return std::min(line.x1, line.x2) >= kMargin && std::min(line.y1, line.y2) >= kMargin &&
         std::max(line.x1, line.x2) < image_.width() - kMargin &&
         std::max(line.y1, line.y2) < image_.height() - kMargin;
}

const std::vector<PixelRect>& QtChartCanvas::SteepCover(int dx, int dy) {
  const auto [known, added] = steepCovers_.try_emplace(2 * dy + (dx > 0));
  std::vector<PixelRect>& cover = known->second;
  if (!added) return cover;
  constexpr int kMargin = 4;
  const int y0 = kMargin + std::max(0, -dy);
  QImage probe(2 * kMargin, std::abs(dy) + 2 * kMargin, QImage::Format_RGB32);
  probe.fill(Qt::black);
  QPainter painter(&probe);
  painter.setPen(QPen(Qt::white, pen_.width(), pen_.style(), pen_.capStyle()));
  painter.drawLine(kMargin, y0, kMargin + dx, y0 + dy);
  painter.end();
  // Runs of rows with the same pixels make one rectangle.
  for (int y = 0; y < probe.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    const auto lit = [row](int x) { return (row[x] & 0xFFFFFF) != 0; };
    int left = 0;
    while (left < probe.width() && !lit(left)) ++left;
    if (left == probe.width()) continue;
    int right = left;
    while (right < probe.width() && lit(right)) ++right;
    for (int x = right; x < probe.width(); ++x) {
      if (lit(x)) {
        cover.clear();  // not one run: left to the stroke
        return cover;
      }
    }
    const PixelRect rect{left - kMargin, y - y0, right - kMargin, y - y0 + 1};
    if (!cover.empty() && cover.back().x1 == rect.x1 && cover.back().x2 == rect.x2 &&
        cover.back().y2 == rect.y1)
      cover.back().y2 = rect.y2;
    else
      cover.push_back(rect);
  }
  return cover;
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
