#pragma once
// The drawing surface of the chart: the meter's canvas plus what a chart needs on
// top (pen width and raster mode, fills, ellipses, text metrics, rotated text).
#include <span>
#include <string>

#include "draw/canvas.h"

namespace tarvik {

// Copy paints the pen colour; Xor combines it with what is there, so drawing the
// same shape twice leaves the surface exactly as it was.
enum class PenMode { Copy, Xor };

// A line from pixel (x1, y1) to pixel (x2, y2).
struct PixelLine {
  int x1, y1, x2, y2;
  bool operator==(const PixelLine&) const = default;
};

class ChartCanvas : public Canvas {
 public:
  // Each line as Line draws it, all with the current pen in one call.
  virtual void Lines(std::span<const PixelLine> lines) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual int PenWidth() const = 0;
  virtual void SetPenMode(PenMode mode) = 0;
  virtual PenMode GetPenMode() const = 0;
  // Fills the rectangle from (x1, y1) up to but excluding (x2, y2) with the brush.
  virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
  // Ellipse in the box (x1, y1)..(x2, y2), outlined with the pen, filled with the brush.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual int TextWidth(const std::string& text) const = 0;
  virtual int TextHeight(const std::string& text) const = 0;
  // Text turned a quarter to the left (read from bottom to top), centred vertically
  // on y, its left edge at x.
  virtual void TextOutRotated(int x, int y, const std::string& text) = 0;
};

}  // namespace tarvik
