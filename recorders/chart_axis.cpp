#include "recorders/chart_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "device/rounding.h"

namespace tarvik {

namespace {

constexpr int kXLabelWidth = 3;
constexpr int kYLabelWidth = 4;
// More grid lines than this cannot be told apart on any screen; the loop would only
// hang the program.
constexpr int kMaxGridLines = 100000;

// Raised inside the axis drawing and caught by DrawAxes.
struct AxisFault {};

int Pixel(int pixel) {
  if (pixel == kNoPixel) throw AxisFault{};
  return pixel;
}

// v, v + step, v + 2 step ... (by repeated addition) while v stays within the upper
// end plus one percent of it, so that sums which overshoot the last grid line by
// rounding still reach it.
template <typename Visit>
void ForEachGridValue(double first, double step, double last, Visit visit) {
  const double limit = last + last / 100;
  int count = 0;
  for (double v = first; v <= limit; v += step) {
    if (++count > kMaxGridLines || !(v + step > v)) throw AxisFault{};
    visit(v);
  }
}

// A grid line's pixel on its axis, and its label with the label's extent along the
// axis (its width on the horizontal axis, its height on the vertical one).
struct Tick {
  int pixel;
  std::string label;
  int extent;
};

// The grid of a linear axis: every value from `first` in steps of `step`, placed by
// `pixel` and labelled with `decimals` fractional digits in a field of `width`.
template <typename ToPixel, typename Extent>
std::vector<Tick> LinearTicks(double first, double step, double last, int decimals, int width,
                              ToPixel pixel, Extent extent) {
  std::vector<Tick> ticks;
  ForEachGridValue(first, step, last, [&](double v) {
    std::string label = TickLabel(v, decimals, width);
    const int size = extent(label);
    ticks.push_back({Pixel(pixel(v)), std::move(label), size});
  });
  return ticks;
}

// Labels of a narrow axis with many grid lines would run into one unreadable string:
// then only every n-th label is drawn, counted from the first, with the smallest n for
// which `clear` holds for each label drawn and the next one drawn. The grid lines all stay.
template <typename Clear>
size_t LabelStride(const std::vector<Tick>& ticks, Clear clear) {
  for (size_t n = 1; n < ticks.size(); ++n) {
    bool fits = true;
    for (size_t i = 0; fits && i + n < ticks.size(); i += n) fits = clear(ticks[i], ticks[i + n]);
    if (fits) return n;
  }
  return std::max<size_t>(ticks.size(), 1);
}

void DrawLinearX(const DiagramProperties& props, const ChartTransform& t, ChartCanvas& canvas) {
  const int bottom = t.T + t.H;
  const std::vector<Tick> ticks = LinearTicks(
      t.x0, t.dx, t.x1, LinearDecimals(t.x0, t.dx), kXLabelWidth,
      [&](double v) { return t.XPixel(v); },
      [&](const std::string& label) { return canvas.TextWidth(label); });
  const auto left = [](const Tick& tick) { return tick.pixel - tick.extent / 2 - 3; };
  // A label is drawn on its own background: a box over the one before would cover it.
  const size_t stride = LabelStride(ticks, [&](const Tick& before, const Tick& after) {
    return left(after) >= left(before) + before.extent;
  });
  for (size_t i = 0; i < ticks.size(); ++i) {
    canvas.Line(ticks[i].pixel, bottom, ticks[i].pixel, t.T);
    if (i % stride == 0) canvas.TextOut(left(ticks[i]), bottom + 4, ticks[i].label);
  }
  canvas.Line(t.L, bottom, t.L + t.W, bottom);
  const int wc = canvas.TextWidth(props.CaptionX);
  const int hc = canvas.TextHeight(props.CaptionX);
  canvas.TextOut(t.L + t.W - wc + 4, bottom + hc + 4, props.CaptionX);
}

void DrawLinearY(const DiagramProperties& props, const ChartTransform& t, ChartCanvas& canvas) {
  const int ww = canvas.TextWidth("W");
  const std::vector<Tick> ticks = LinearTicks(
      t.y0, t.dy, t.y1, LinearDecimals(t.y0, t.dy), kYLabelWidth,
      [&](double v) { return t.YPixel(v); },
      [&](const std::string& label) { return canvas.TextHeight(label); });
  const auto top = [](const Tick& tick) { return tick.pixel - tick.extent / 2; };
  // Upwards, each label's box must end above the box of the one below it.
  const size_t stride = LabelStride(ticks, [&](const Tick& below, const Tick& above) {
    return top(above) + above.extent <= top(below);
  });
  for (size_t i = 0; i < ticks.size(); ++i) {
    canvas.Line(t.L, ticks[i].pixel, t.L + t.W, ticks[i].pixel);
    if (i % stride == 0)
      canvas.TextOut(t.L - canvas.TextWidth(ticks[i].label) - ww / 2, top(ticks[i]),
                     ticks[i].label);
  }
  canvas.Line(t.L, t.T, t.L, t.T + t.H);
  const int wc = canvas.TextWidth(props.CaptionY);
  canvas.TextOut(t.L - wc - ww / 2 + 4, 4, props.CaptionY);
}

// One decade after another from 10^first: the label of its start, then grid lines at
// 2, 3 ... 10 times the decade's start that lie within the range.
template <typename DrawLabel, typename DrawGrid>
void ForEachDecade(double first, bool lastIncluded, double last, DrawLabel label, DrawGrid grid) {
  const double lastExponent = std::log10(last);
  const double limit = last + last / 100;
  int count = 0;
  for (double e = first; lastIncluded ? e <= lastExponent : e < lastExponent; e += 1) {
    if (++count > kMaxGridLines) throw AxisFault{};
    const double decade = std::pow(10.0, e);
    double v = decade;
    label(v);
    for (int i = 0; i < 9; ++i) {
      v += decade;
      if (v <= limit) grid(v);
    }
  }
}

void DrawLogX(const DiagramProperties& props, const ChartTransform& t, ChartCanvas& canvas) {
  const int hh = canvas.TextHeight("W");
  const int d = LogDecimals(t.x0);
  const int bottom = t.T + t.H;
  ForEachDecade(
      double(RoundHalfEven(std::log10(std::fabs(t.x0)))), true, t.x1,
      [&](double v) {
        canvas.TextOut(Pixel(t.XPixel(v)), bottom + hh / 2, TickLabel(v, d, kXLabelWidth));
      },
      [&](double v) {
        const int p = Pixel(t.XPixel(v));
        canvas.Line(p, bottom, p, t.T);
      });
  canvas.TextOut(t.L + t.W, bottom + 8, TickLabel(t.x1, d, kXLabelWidth));
  canvas.Line(t.L, bottom, t.L + t.W, bottom);
  canvas.TextOut(t.L + t.W / 2, bottom + 2 * hh, props.CaptionX);
}

void DrawLogY(const DiagramProperties& props, const ChartTransform& t, ChartCanvas& canvas) {
  const int hh = canvas.TextHeight("W");
  const int d = LogDecimals(t.y0);
  ForEachDecade(
      std::log10(std::fabs(t.y0)), false, t.y1,
      [&](double v) {
        canvas.TextOut(t.L - 4, Pixel(t.YPixel(v)) + 4, TickLabel(v, d, kYLabelWidth));
      },
      [&](double v) {
        const int q = Pixel(t.YPixel(v));
        canvas.Line(t.L, q, t.L + t.W, q);
      });
  canvas.TextOut(t.L - 4, t.T + 4, TickLabel(t.y1, d, kYLabelWidth));
  canvas.Line(t.L, t.T, t.L, t.T + t.H);
  // A horizontal caption would run into the labels: it is read from bottom to top.
  canvas.TextOutRotated(t.L - 2 * hh, t.T + t.H / 2, props.CaptionY);
}

bool RangesValid(double xmin, double xmax, double ymin, double ymax, int mode) {
  if (!(xmax > xmin) || !(ymax > ymin)) return false;
  if ((mode & 1) && !(xmin > 0)) return false;
  if ((mode & 2) && !(ymin > 0)) return false;
  return true;
}

}  // namespace

std::string TickLabel(double value, int decimals, int width) {
  char text[400];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  std::string label = text;
  // Sums of steps leave tiny remainders around zero; "-0.0" would only confuse.
  const auto sign = label.find('-');
  if (sign != std::string::npos && label.find_first_of("123456789") == std::string::npos)
    label[sign] = ' ';
  return label;
}

int LinearDecimals(double first, double step) {
  int d = 1;
  if (std::fabs(first) > 0) d = int(RoundHalfEven(std::log10(std::fabs(first)))) + 1;
  if (double(RoundHalfEven(step)) == step) d = 0;
  return std::clamp(d, 0, 17);
}

int LogDecimals(double first) {
  const double exponent = std::log10(first);
  return exponent < 0 ? std::clamp(int(RoundHalfEven(-exponent)), 0, 17) : 0;
}

bool DrawAxes(const DiagramProperties& props, ChartTransform& transform, ChartCanvas& canvas) {
  transform.mode = AxisMode(props.Typ);
  const double dx = props.Xdiv > 0 ? props.Xdiv : (props.Xmax - props.Xmin) / 10;
  const double dy = props.Ydiv > 0 ? props.Ydiv : (props.Ymax - props.Ymin) / 10;
  if (!RangesValid(props.Xmin, props.Xmax, props.Ymin, props.Ymax, transform.mode)) return false;
  transform.x0 = props.Xmin;
  transform.x1 = props.Xmax;
  transform.y0 = props.Ymin;
  transform.y1 = props.Ymax;
  transform.dx = dx;
  transform.dy = dy;
  try {
    (transform.XLog() ? DrawLogX : DrawLinearX)(props, transform, canvas);
    (transform.YLog() ? DrawLogY : DrawLinearY)(props, transform, canvas);
  } catch (const AxisFault&) {
    // The chart stays as far as it got; the owner's data are still drawn.
  }
  return true;
}

}  // namespace tarvik
