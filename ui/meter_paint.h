#pragma once
// The moving-needle meter's drawing: a 90-degree arc of ticks with labels, a title,
// the word "Volt", the needle, and a lower box with the raw value.
#include <string>

#include "draw/canvas.h"

namespace tarvik {

// The panels that hold the meters on the I/O tab are this high, as designed.
inline constexpr int kMeterPanelHeight = 137;

struct MeterLook {
  Colour BKColor = kWindowBackground;
  Colour BBColor = kGreyText;
  Colour NeedleColor = kMenuText;
  int Value = 0;
  int Max = 255;
  int Minor = 1;
  std::string Scale = "0;1;2;3;4;5";
  std::string Caption = "Volt";
};

struct MeterGeometry {
  int s, yb, cy, cx, R;
};

MeterGeometry ComputeMeterGeometry(int width, int height);

// Draws the whole meter of the given size on `canvas`.
void PaintMeter(const MeterLook& look, int width, int height, int fontSize, Canvas& canvas);

}  // namespace tarvik
