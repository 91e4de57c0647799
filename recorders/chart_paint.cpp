/*
 * Paints the chart through a ChartCanvas. PaintDiagram sets the plot rectangle from the borders,
 * fills the background and draws the axes with a one-pixel pen in the grid colour. It adds a
 * sample line with markers if Sample is set. DrawDiagramLine, DrawDiagramTrace and
 * DrawDiagramPoint map value coordinates through the transform. Lines are drawn with a two-pixel
 * pen in ColorLine. Markers are built from lines and an optional ellipse in ColorPoint. A point
 * that maps to kNoPixel is skipped.
 */
#include "recorders/chart_paint.h"

#include "recorders/chart_axis.h"
#include "recorders/trace_lines.h"

namespace tarvik {

namespace {

constexpr int kLineWidth = 2;
constexpr int kGridWidth = 1;

struct Segment {
  int x1, y1, x2, y2;
};

// An outline marker: two-point lines relative to the centre, in half-sizes (or, for
// the dot, in pixels).
struct OutlineShape {
  TMarkerTypes type;
  bool scaled;
  int count;
  // Room for up to four segments; count says how many are used.
  Segment segments[4];
};

// Drawn after the circle, in this order.
constexpr OutlineShape kOutlineShapes[] = {
    {mtKreuz, true, 2, {{-1, -1, 1, 1}, {1, -1, -1, 1}}},
    {mtRaute, true, 4, {{0, -1, 1, 0}, {1, 0, 0, 1}, {0, 1, -1, 0}, {-1, 0, 0, -1}}},
    {mtKasten, true, 4, {{-1, -1, 1, -1}, {1, -1, 1, 1}, {1, 1, -1, 1}, {-1, 1, -1, -1}}},
    {mtDelta, true, 3, {{0, -1, 1, 1}, {1, 1, -1, 1}, {-1, 1, 0, -1}}},
    {mtPunkt, false, 1, {{0, 0, 1, 1}}},
    {mtPlus, true, 2, {{-1, 0, 1, 0}, {0, -1, 0, 1}}},
};

}  // namespace

void PaintDiagram(const DiagramProperties& props, int clientWidth, int clientHeight,
                  ChartTransform& transform, ChartCanvas& canvas) {
  transform.L = props.BorderLeft;
  transform.T = props.BorderTop;
  // Example: width 300 with borders 50 and 30 gives W 220.
  transform.W = clientWidth - props.BorderLeft - props.BorderRight;
  transform.H = clientHeight - props.BorderTop - props.BorderBottom;
  canvas.SetBrushColour(props.Color);
  canvas.FillRect(0, 0, clientWidth, clientHeight);
  canvas.SetPenWidth(kGridWidth);
  canvas.SetPenColour(props.ColorGrid);
  canvas.SetFontColour(props.ColorText);
  // The result is not checked; on invalid ranges the transform keeps its previous ranges, and the
  // sample below uses them.
  DrawAxes(props, transform, canvas);
  if (props.Sample) {
    // The sample runs diagonally from the range's lower-left corner to its upper-right corner.
    DrawDiagramLine(props, transform, canvas, transform.x0, transform.y0, transform.x1,
                    transform.y1);
    DrawDiagramPoint(props, transform, canvas, transform.x0, transform.y0);
    DrawDiagramPoint(props, transform, canvas, transform.x1, transform.y1);
  }
}

void DrawDiagramLine(const DiagramProperties& props, const ChartTransform& transform,
                     ChartCanvas& canvas, double x1, double y1, double x2, double y2) {
  canvas.SetPenWidth(kLineWidth);
  canvas.SetPenColour(props.ColorLine);
  const int px1 = transform.XPixel(x1), py1 = transform.YPixel(y1);
  const int px2 = transform.XPixel(x2), py2 = transform.YPixel(y2);
  // One unmappable end skips the whole line, but the pen width and colour set above stay changed.
  if (px1 == kNoPixel || py1 == kNoPixel || px2 == kNoPixel || py2 == kNoPixel) return;
  canvas.Line(px1, py1, px2, py2);
}

void DrawDiagramTrace(const DiagramProperties& props, const ChartTransform& transform,
                      ChartCanvas& canvas, std::span<const PlotPoint> points,
                      std::vector<PixelLine>& lines) {
  static_assert(kLineWidth == 2, "TraceLines knows which lines such a pen covers");
  if (points.size() < 2) return;  // no line: the pen stays as it was, as with no Line call
  canvas.SetPenWidth(kLineWidth);
  canvas.SetPenColour(props.ColorLine);
  lines.clear();
  // TraceLines is told whether the pen paints in Copy mode; under Xor, a pixel drawn twice returns
  // to what it was.
  TraceLines trace(lines, canvas.GetPenMode() == PenMode::Copy);
  for (const PlotPoint& point : points)
    trace.Add(transform.XPixel(point.x), transform.YPixel(point.y));
  trace.Finish();
  // Every line of the trace goes to the canvas in a single call.
  if (!lines.empty()) canvas.Lines(lines);
}

void DrawDiagramPoint(const DiagramProperties& props, const ChartTransform& transform,
                      ChartCanvas& canvas, double x, double y) {
  canvas.SetPenColour(props.ColorPoint);
  const int px = transform.XPixel(x), py = transform.YPixel(y);
  if (px == kNoPixel || py == kNoPixel) return;
  DrawMarker(props.Marker, props.MarkerGroesse, px, py, canvas);
}

void DrawMarker(TMarkerOptions marker, int s, int x, int y, ChartCanvas& canvas) {
  // The circle comes first, so outline shapes lie over it; for s 3 at (10, 10) its box is 7..13 on
  // both axes.
  if (marker.Has(mtKreis)) canvas.Ellipse(x - s, y - s, x + s, y + s);
  for (const OutlineShape& shape : kOutlineShapes) {
    if (!marker.Has(shape.type)) continue;
    for (int i = 0; i < shape.count; ++i) {
      const Segment& seg = shape.segments[i];
      // The dot ignores the size: its segment (0,0)-(1,1) always spans one pixel diagonally.
      const int k = shape.scaled ? s : 1;
      // Example: a cross with s 3 at (10, 10) draws (7, 7)-(13, 13) and (13, 7)-(7, 13).
      canvas.Line(x + k * seg.x1, y + k * seg.y1, x + k * seg.x2, y + k * seg.y2);
    }
  }
}

}  // namespace tarvik
