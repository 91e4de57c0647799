/*
 * Implements ChartCanvas for tests by turning every override into a text entry in calls. Pen width
 * and pen mode are also kept as state, which PenWidth and GetPenMode read back. Drawn filters that
 * log down to geometry, and Lines unrolls a batch into Line calls while counting the batch.
 * TextWidth and TextHeight return fixed values, so label positions worked out by chart code are
 * predictable.
 */
#pragma once
// A chart canvas that writes each drawing call as a line of text, with fixed text
// metrics (6 pixels per character, 12 pixels high), so drawing geometry can be
// compared exactly.
#include <string>
#include <vector>

#include "recorders/chart_canvas.h"

namespace tarvik::testing {

class RecordingChartCanvas : public ChartCanvas {
 public:
  // TextWidth multiplies this by text.size(), which counts bytes, so "12.5" measures 24 and a
  // multibyte UTF-8 character counts once per byte.
  static constexpr int kCharWidth = 6;
  static constexpr int kTextHeight = 12;

  std::vector<std::string> calls;
  // Only the calls that draw (lines, ellipses, texts), without the settings.
  std::vector<std::string> Drawn(const std::string& prefix = "") const {
    // rfind(prefix, 0) only matches at position 0, so this is a prefix test: "line" keeps just the
    // lines, and rectangles, fills and rotated texts pass the setting filter too.
    std::vector<std::string> drawn;
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0 && !IsSetting(call)) drawn.push_back(call);
    return drawn;
  }

  void SetPenColour(Colour colour) override { Record("pen " + std::to_string(colour)); }
  void SetBrushColour(Colour colour) override { Record("brush " + std::to_string(colour)); }
  void SetFontColour(Colour colour) override { Record("font " + std::to_string(colour)); }
  void SetFontSize(int size) override { Record("fontsize " + std::to_string(size)); }
  void SetPenWidth(int width) override {
    // Stored as well as recorded so that PenWidth answers with the last width set; the initial
    // value is 1.
    penWidth = width;
    Record("width " + std::to_string(width));
  }
  int PenWidth() const override { return penWidth; }
  void SetPenMode(PenMode mode) override {
    penMode = mode;
    // Both texts start with "mode ", so Drawn drops them as settings.
    Record(mode == PenMode::Xor ? "mode xor" : "mode copy");
  }
  PenMode GetPenMode() const override { return penMode; }
  void Rectangle(int x1, int y1, int x2, int y2) override { Record("rect " + Box(x1, y1, x2, y2)); }
  void FillRect(int x1, int y1, int x2, int y2) override { Record("fill " + Box(x1, y1, x2, y2)); }
  void Line(int x1, int y1, int x2, int y2) override { Record("line " + Box(x1, y1, x2, y2)); }
  // One call for many lines: recorded as its lines, and counted.
  void Lines(std::span<const PixelLine> lines) override {
    // Counts calls, not lines, and an empty span still counts; the lines go through Line, so calls
    // alone cannot tell a batch from separate Line calls.
    ++batches;
    for (const PixelLine& line : lines) Line(line.x1, line.y1, line.x2, line.y2);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    Record("ellipse " + Box(x1, y1, x2, y2));
  }
  void TextOut(int x, int y, const std::string& text) override {
    Record("text " + std::to_string(x) + "," + std::to_string(y) + " '" + text + "'");
  }
  void TextOutRotated(int x, int y, const std::string& text) override {
    Record("rotated " + std::to_string(x) + "," + std::to_string(y) + " '" + text + "'");
  }
  int TextWidth(const std::string& text) const override { return kCharWidth * int(text.size()); }
  int TextHeight(const std::string&) const override { return kTextHeight; }

  int penWidth = 1;
  int batches = 0;
  PenMode penMode = PenMode::Copy;

 private:
  // "font" has no trailing space, so it matches both the "font " and "fontsize " entries.
  static bool IsSetting(const std::string& call) {
    for (const char* setting : {"pen ", "brush ", "font", "width ", "mode "})
      if (call.rfind(setting, 0) == 0) return true;
    return false;
  }
  // E.g. Box(0, 0, 5, 3) gives "0,0-5,3".
  static std::string Box(int x1, int y1, int x2, int y2) {
    return std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," +
           std::to_string(y2);
  }
  void Record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace tarvik::testing
