#pragma once
// The chart's paint and its data drawing operations, on any chart canvas.
#include <span>
#include <vector>

#include "recorders/chart_canvas.h"
#include "recorders/chart_model.h"

namespace tarvik {

// Background, axes and (if Sample) the demonstration line with two markers, for a
// client area of the given size. Updates the transform when the ranges are valid.
void PaintDiagram(const DiagramProperties& props, int clientWidth, int clientHeight,
                  ChartTransform& transform, ChartCanvas& canvas);

// A data line in ColorLine, pen width 2. Values without a pixel draw nothing.
void DrawDiagramLine(const DiagramProperties& props, const ChartTransform& transform,
                     ChartCanvas& canvas, double x1, double y1, double x2, double y2);

// A line from each value point to the next in ColorLine, pen width 2: the pixels of
// DrawDiagramLine for each pair, transformed once per point and drawn with one call.
// `lines` is the caller's buffer, reused from one trace to the next.
void DrawDiagramTrace(const DiagramProperties& props, const ChartTransform& transform,
                      ChartCanvas& canvas, std::span<const PlotPoint> points,
                      std::vector<PixelLine>& lines);

// The marker shapes of Marker in ColorPoint centred on the value.
void DrawDiagramPoint(const DiagramProperties& props, const ChartTransform& transform,
                      ChartCanvas& canvas, double x, double y);

// The marker shapes at pixel (x, y) with half-size s, in their fixed order.
void DrawMarker(TMarkerOptions marker, int s, int x, int y, ChartCanvas& canvas);

}  // namespace tarvik
