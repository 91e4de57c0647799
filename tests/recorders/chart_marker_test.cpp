// Marker shapes and the two data drawing operations, on recorded drawing calls.
#include <gtest/gtest.h>

#include <cmath>

#include "recorders/chart_paint.h"
#include "tests/recorders/recording_chart_canvas.h"

namespace tarvik {
namespace {

using testing::RecordingChartCanvas;
using Calls = std::vector<std::string>;

// Each case pairs one shape with the exact calls it must record when drawn at size 3 around (100,
// 50).
struct MarkerCase {
  TMarkerTypes shape;
  Calls drawn;
};

class MarkerTest : public ::testing::TestWithParam<MarkerCase> {};

// At size 3 around (100, 50), every corner is 3 pixels from the centre, so the coordinates run
// from 97 to 103 across and from 47 to 53 down.
TEST_P(MarkerTest, DrawsTheShapeAroundTheCentre) {
  RecordingChartCanvas canvas;
  DrawMarker({GetParam().shape}, 3, 100, 50, canvas);
  EXPECT_EQ(canvas.Drawn(), GetParam().drawn);
}

// Kreuz is the two diagonals of the 6-pixel square, Raute and Kasten are four closed edges, and
// Delta is three edges. Punkt is a line one pixel long, from the centre to (101, 51). Kreis is the
// ellipse inside the square.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MarkerTest,
    ::testing::Values(MarkerCase{mtKreuz, {"line 97,47-103,53", "line 103,47-97,53"}},
                      MarkerCase{mtRaute,
                                 {"line 100,47-103,50", "line 103,50-100,53", "line 100,53-97,50",
                                  "line 97,50-100,47"}},
                      MarkerCase{mtKasten,
                                 {"line 97,47-103,47", "line 103,47-103,53", "line 103,53-97,53",
                                  "line 97,53-97,47"}},
                      MarkerCase{mtDelta,
                                 {"line 100,47-103,53", "line 103,53-97,53", "line 97,53-100,47"}},
                      MarkerCase{mtPunkt, {"line 100,50-101,51"}},
                      MarkerCase{mtPlus, {"line 97,50-103,50", "line 100,47-100,53"}},
                      MarkerCase{mtKreis, {"ellipse 97,47-103,53"}}));

// Plus is listed first but drawn last. The expected order is Kreis, Kreuz, Punkt, Plus, so the
// drawing follows a fixed sequence and not the order the shapes are given in. At size 2 around
// (10, 10), the corners are at 8 and 12.
TEST(MarkerTest, SeveralShapesAreDrawnInTheirFixedOrder) {
  RecordingChartCanvas canvas;
  DrawMarker({mtPlus, mtKreis, mtKreuz, mtPunkt}, 2, 10, 10, canvas);
  EXPECT_EQ(canvas.Drawn(), (Calls{"ellipse 8,8-12,12", "line 8,8-12,12", "line 12,8-8,12",
                                   "line 10,10-11,11", "line 8,10-12,10", "line 10,8-10,12"}));
}

// An empty marker set records no drawing call.
TEST(MarkerTest, NoShapesDrawNothing) {
  RecordingChartCanvas canvas;
  DrawMarker({}, 3, 10, 10, canvas);
  EXPECT_TRUE(canvas.Drawn().empty());
}

// A chart of 0..100 on a plot of 100 x 100 pixels at (10, 20).
ChartTransform SquarePlot() {
  ChartTransform t;
  t.L = 10;
  t.T = 20;
  t.W = t.H = 100;
  t.x1 = t.y1 = 100;
  return t;
}

TEST(DataDrawingTest, LineUsesTheLineColourAndWidthTwo) {
  DiagramProperties props;
  props.ColorLine = RgbColour(1, 2, 3);
  RecordingChartCanvas canvas;
  // On the square plot, x 50 maps to 10 + 50 = 60. y 25 maps to 20 + 100 - 25 = 95, and y 0 maps
  // to the bottom edge at 120. The width and the colour are set before the line, in that order.
  DrawDiagramLine(props, SquarePlot(), canvas, 0, 0, 50, 25);
  EXPECT_EQ(canvas.calls,
            (Calls{"width 2", "pen " + std::to_string(RgbColour(1, 2, 3)), "line 10,120-60,95"}));
}

// No width call is expected, only the colour. That colour is kChartGreen because ColorPoint is
// left unset. (100, 100) lands on the top-right corner (110, 20).
TEST(DataDrawingTest, PointKeepsPenWidthAndModeAndUsesThePointColour) {
  DiagramProperties props;
  props.Marker = {mtPunkt};
  RecordingChartCanvas canvas;
  DrawDiagramPoint(props, SquarePlot(), canvas, 100, 100);
  EXPECT_EQ(canvas.calls, (Calls{"pen " + std::to_string(kChartGreen), "line 110,20-111,21"}));
}

TEST(DataDrawingTest, ValuesWithoutPixelDrawNothing) {
  DiagramProperties props;
  RecordingChartCanvas canvas;
  // 1e300 and NaN have no pixel position, so neither call records a drawing.
  DrawDiagramLine(props, SquarePlot(), canvas, 0, 0, 1e300, 5);
  DrawDiagramPoint(props, SquarePlot(), canvas, std::nan(""), 5);
  EXPECT_TRUE(canvas.Drawn().empty());
}

// The 300 x 200 size puts the plot corners at (50, 150) and (270, 30). The sample diagonal joins
// those corners, and each end gets a four-line diamond of size 3.
TEST(DataDrawingTest, SampleDrawsADiagonalAndTwoMarkersAfterTheGrid) {
  DiagramProperties props;
  props.Sample = true;
  ChartTransform t;
  RecordingChartCanvas canvas;
  PaintDiagram(props, 300, 200, t, canvas);
  const Calls drawn = canvas.Drawn();
  // Only the last nine calls are compared, so the grid and text drawn before them don't enter the
  // check.
  const Calls tail(drawn.end() - 9, drawn.end());
  EXPECT_EQ(tail, (Calls{"line 50,150-270,30", "line 50,147-53,150", "line 53,150-50,153",
                         "line 50,153-47,150", "line 47,150-50,147", "line 270,27-273,30",
                         "line 273,30-270,33", "line 270,33-267,30", "line 267,30-270,27"}));
}

}  // namespace
}  // namespace tarvik
