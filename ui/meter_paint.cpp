/*
 * Draws the needle meter through a Canvas. ComputeMeterGeometry turns the widget size into a
 * needle centre, a radius and the line where the dial area ends and the value box starts.
 * PaintMeter then draws, in order, the dial background and caption, the scale, the word "Volt",
 * the needle, and the lower box with the number. The scale and the needle share one mapping: the
 * arc runs from 45 to 135 degrees, and its major ticks and labels come from the ';'-separated
 * Scale string.
 */
#include "ui/meter_paint.h"

#include <algorithm>
#include <cmath>

#include "device/rounding.h"

namespace tarvik {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

struct Point {
  int x, y;
};

// A point on the ray at angle phi (degrees; 90 is straight up) at k times the radius.
Point OnRay(const MeterGeometry& g, double k, double phi) {
  // The cosine is subtracted from cx, so 45 degrees lies up and to the left of the centre and 135
  // up and to the right. Screen y grows downward, so subtracting the sine moves the point up.
  return {g.cx - static_cast<int>(RoundHalfEven(g.R * k * std::cos(phi * kDegree))),
          g.cy - static_cast<int>(RoundHalfEven(g.R * k * std::sin(phi * kDegree)))};
}

void RadialLine(Canvas& canvas, const MeterGeometry& g, double from, double to, double phi) {
  Point a = OnRay(g, from, phi), b = OnRay(g, to, phi);
  canvas.Line(a.x, a.y, b.x, b.y);
}

// Takes the next label off the front of `rest`; the text after the last ";" stays the
// label of every further tick.
std::string NextLabel(std::string& rest) {
  size_t semicolon = rest.find(';');
  if (semicolon == std::string::npos) return rest;
  std::string label = rest.substr(0, semicolon);
  rest.erase(0, semicolon + 1);
  return label;
}

void PaintScale(const MeterLook& look, const MeterGeometry& g, Canvas& canvas) {
  // The number of intervals is the number of ';'. "0;1;2;3;4;5" gives n = 5, so major ticks fall
  // at 45, 63, 81, 99, 117 and 135. With no ';', n is forced to 1 to avoid dividing by zero, and
  // both ticks then carry the whole string.
  int n = static_cast<int>(std::count(look.Scale.begin(), look.Scale.end(), ';'));
  if (n == 0) n = 1;
  std::string rest = look.Scale;
  for (int j = 0; j <= n; ++j) {
    double phi = 45.0 + 90.0 * j / n;
    RadialLine(canvas, g, 0.86, 1.0, phi);
    Point label = OnRay(g, 1.1, phi);
    canvas.TextOut(label.x - 4, label.y - 5, NextLabel(rest));
    // The tick at 135 ends the arc, so no minor ticks follow it.
    if (phi >= 135) continue;
    // With n = 5 and Minor = 1 the step is 9, so one minor tick sits at 54, between 45 and 63.
    // Minor ticks span 0.86 to 0.92 of the radius, so they are shorter than the major ones.
    const double step = 90.0 / n / (look.Minor + 1);
    for (int m = 0; m < look.Minor; ++m) {
      phi += step;
      RadialLine(canvas, g, 0.92, 0.86, phi);
    }
  }
}

}  // namespace

// Example: width 200 and height 100 give s 150, yb 75, cy 150 - 37 = 113, cx 100 and R 135 - 37 =
// 98, all in integer arithmetic.
MeterGeometry ComputeMeterGeometry(int width, int height) {
  MeterGeometry g;
  g.s = (width + height) / 2;
  g.yb = (5 * g.s) / 10;
  g.cy = g.s - (g.s - g.yb) / 2;
  g.cx = width / 2;
  g.R = (9 * g.s) / 10 - (g.s - g.cy);
  return g;
}

void PaintMeter(const MeterLook& look, int width, int height, int fontSize, Canvas& canvas) {
  const MeterGeometry g = ComputeMeterGeometry(width, height);
  canvas.SetFontSize(fontSize);
  canvas.SetFontColour(kMenuText);

  canvas.SetPenColour(look.BKColor);
  canvas.SetBrushColour(look.BKColor);
  canvas.Rectangle(0, 0, width, g.yb);
  canvas.TextOut(3, 3, look.Caption);
  canvas.SetPenColour(kMenuText);
  PaintScale(look, g, canvas);
  canvas.TextOut(g.cx - 10, g.yb - 16, "Volt");

  canvas.SetPenColour(look.NeedleColor);
  // Value 0 points the needle at 45 degrees and Value == Max points it at 135. The product is
  // taken in double, so Value / Max is not truncated.
  Point tip = OnRay(g, 1.0, 45.0 + 90.0 * look.Value / look.Max);
  canvas.Line(g.cx, g.cy, tip.x, tip.y);

  canvas.SetBrushColour(look.BBColor);
  canvas.SetPenColour(look.BBColor);
  canvas.Rectangle(0, g.yb, width, height);
  canvas.SetPenColour(kWindowText);
  const std::string value = std::to_string(look.Value);
  // The text is shifted left about 3 px per character, which roughly centres it under cx.
  canvas.TextOut(g.cx - 3 * static_cast<int>(value.size()), g.yb + 10, value);
}

}  // namespace tarvik
