#pragma once
// The chart's published settings, its marker and axis kinds, and the transform from
// values to pixels. Plain data without the toolkit, so the drawing can be tested
// headlessly.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "draw/canvas.h"

namespace tarvik {

// Axis kinds, horizontal axis first (Lin = linear, Log = decimal logarithm).
enum class TDiaType { XLinYLin, XLinYLog, XLogYLin, XLogYLog };

// Marker shapes by ordinal; a marker option set may hold several of them.
enum TMarkerTypes { mtKreuz, mtRaute, mtKasten, mtDelta, mtPunkt, mtPlus, mtKreis };

// A set of marker shapes: bit n stands for the shape with ordinal n.
class TMarkerOptions {
 public:
  constexpr TMarkerOptions() = default;
  constexpr TMarkerOptions(std::initializer_list<TMarkerTypes> shapes) {
    for (TMarkerTypes shape : shapes) bits_ |= uint8_t(1u << shape);
  }
  constexpr bool Has(TMarkerTypes shape) const { return bits_ & (1u << shape); }
  constexpr uint8_t Bits() const { return bits_; }
  friend constexpr bool operator==(TMarkerOptions, TMarkerOptions) = default;

 private:
  uint8_t bits_ = 0;
};

inline constexpr Colour kChartGrey = RgbColour(128, 128, 128);
inline constexpr Colour kChartGreen = RgbColour(0, 128, 0);

// Every published setting of the chart with its default.
struct DiagramProperties {
  Colour Color = kWindowBackground;
  Colour ColorGrid = kChartGrey;
  Colour ColorText = kChartGrey;
  Colour ColorPoint = kChartGreen;
  Colour ColorLine = kPureRed;
  bool Sample = false;
  std::string CaptionX = "X";
  std::string CaptionY = "Y";
  std::string Caption = "Titel";
  double Xmin = 0, Xmax = 100, Xdiv = 0;
  double Ymin = 0, Ymax = 100, Ydiv = 0;
  int BorderLeft = 50, BorderRight = 30, BorderTop = 30, BorderBottom = 50;
  TDiaType Typ = TDiaType::XLinYLin;
  TMarkerOptions Marker{mtRaute};
  int MarkerGroesse = 3;
};

// Axis mode bits: bit 0 horizontal axis logarithmic, bit 1 vertical axis logarithmic.
int AxisMode(TDiaType typ);

// The mapping of the most recent paint: plot rectangle, value ranges and grid steps.
// Before the first valid paint the plot is empty and the ranges run 0..5.
struct ChartTransform {
  int L = 0, T = 0, W = 0, H = 0;
  double x0 = 0, x1 = 5, y0 = 0, y1 = 5;
  double dx = 0, dy = 0;
  int mode = 0;

  bool XLog() const { return mode & 1; }
  bool YLog() const { return mode & 2; }
  // Pixel position of a value; larger y values lie higher up. Values outside the
  // range are not clipped. A value that has no pixel (not a number, or far beyond
  // any screen) gives kNoPixel.
  int XPixel(double x) const;
  int YPixel(double y) const;
};

inline constexpr int kNoPixel = INT32_MIN;

// A point in value units (seconds, volts, bit levels), as the recorders plot them.
struct PlotPoint {
  double x;
  double y;
};

}  // namespace tarvik
