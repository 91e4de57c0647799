#pragma once
// Records drawing calls as text lines ("Line 29 59 19 49"), so tests check geometry
// exactly without looking at pixels of text.
#include <sstream>
#include <string>
#include <vector>

#include "draw/canvas.h"

namespace tarvik::testing {

class RecordingCanvas : public Canvas {
 public:
  void SetPenColour(Colour c) override { Add("Pen", c); }
  void SetBrushColour(Colour c) override { Add("Brush", c); }
  void SetFontColour(Colour c) override { Add("Font", c); }
  void SetFontSize(int size) override { Add("FontSize", size); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Add("Rect", x1, y1, x2, y2); }
  void Line(int x1, int y1, int x2, int y2) override { Add("Line", x1, y1, x2, y2); }
  void TextOut(int x, int y, const std::string& text) override {
    Add("Text", x, y, "'" + text + "'");
  }

  // The calls whose text starts with `prefix`.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }

  std::vector<std::string> calls;

 private:
  template <typename... Args>
  void Add(const char* name, Args... args) {
    std::ostringstream line;
    line << name;
    ((line << ' ' << args), ...);
    calls.push_back(line.str());
  }
};

}  // namespace tarvik::testing
