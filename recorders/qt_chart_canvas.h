#pragma once
// The chart's canvas on a QImage. Pen and brush settings live here, not in a painter,
// so they persist between drawing sessions; a session opens a painter on the image on
// first use and End closes it, so the image can be shown between drawings.
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <memory>
#include <unordered_map>
#include <vector>

#include "draw/qt_canvas.h"
#include "recorders/chart_canvas.h"
#include "recorders/trace_lines.h"

namespace tarvik {

class QtChartCanvas : public ChartCanvas {
 public:
  explicit QtChartCanvas(QImage& image) : image_(image) {}
  ~QtChartCanvas() override { End(); }

  void SetFont(const QFont& font);
  // Closes the painter of the current session, if any.
  void End() { painter_.reset(); }

  void SetPenColour(Colour colour) override {
    const QColor qcolour = ToQColor(colour);
    if (pen_.color() == qcolour) return;
    pen_.setColor(qcolour);
    settingsChanged_ = true;
  }
  void SetBrushColour(Colour colour) override {
    brush_ = ToQColor(colour);
    settingsChanged_ = true;
  }
  void SetFontColour(Colour colour) override { fontColour_ = ToQColor(colour); }
  void SetFontSize(int size) override;
  void SetPenWidth(int width) override {
    if (pen_.width() == width) return;
    pen_.setWidth(width);
    settingsChanged_ = true;
  }
  int PenWidth() const override { return pen_.width(); }
  void SetPenMode(PenMode mode) override {
    if (mode_ == mode) return;
    mode_ = mode;
    settingsChanged_ = true;
  }
  PenMode GetPenMode() const override { return mode_; }

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Lines(std::span<const PixelLine> lines) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  void TextOutRotated(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) const override;
  int TextHeight(const std::string& text) const override;

 private:
  // The session's painter with the current pen, brush and raster mode.
  QPainter& Painter();
  // Whether the pen's lines may be filled as rectangles with the same pixels.
  bool FillsLines(const QPainter& painter) const;
  // Whether the pixels the pen covers around the line lie within the image.
  bool WellInside(const PixelLine& line) const;
  // The rectangles, relative to its first end, that the pen's stroke of a line one
  // column across and `dy` rows down covers; none when a row of it is not one run.
  const std::vector<PixelRect>& SteepCover(int dx, int dy);
  // Fills the rectangle moved by (x, y) in the pen colour, into `pixels` (the
  // image's) or, without them, with the painter.
  void Fill(const PixelRect& rect, int x, int y, QRgb* pixels);

  QImage& image_;
  std::unique_ptr<QPainter> painter_;
  QPen pen_{QColor(Qt::black), 1};
  QColor brush_{Qt::white};
  QColor fontColour_{Qt::black};
  QFont font_;
  PenMode mode_ = PenMode::Copy;
  std::vector<QLine> lines_;  // reused by Lines
  // SteepCover by slope (2 dy plus one when going right), learned from a stroke of
  // the line on a scratch image: the stroke of a line with whole-pixel ends covers
  // the same pixels wherever it lies, unless it meets the image's edge.
  std::unordered_map<int, std::vector<PixelRect>> steepCovers_;
  // Pen, brush or mode changed since the painter last took them over.
  bool settingsChanged_ = true;
};

}  // namespace tarvik
