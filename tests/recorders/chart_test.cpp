// The chart widget: setting rules, its image, direct drawing and XOR restore.
#include "recorders/chart.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "draw/qt_canvas.h"
#include "tests/recorders/recording_chart_canvas.h"

namespace tarvik {
namespace {

// A chart that has just painted, so no repaint is pending.
struct PaintedChart {
  // The setter test depends on this paint: a fresh chart would otherwise report a pending repaint
  // before any setter runs.
  PaintedChart() { chart.Paint(); }
  TDiagramm chart;
};

TEST(ChartTest, StartsWithItsDefaults) {
  TDiagramm chart;
  EXPECT_EQ(chart.size(), QSize(300, 200));
  EXPECT_EQ(chart.Color(), kWindowBackground);
  EXPECT_EQ(chart.ColorGrid(), RgbColour(128, 128, 128));
  EXPECT_EQ(chart.ColorText(), RgbColour(128, 128, 128));
  EXPECT_EQ(chart.ColorPoint(), RgbColour(0, 128, 0));
  EXPECT_EQ(chart.ColorLine(), RgbColour(255, 0, 0));
  EXPECT_FALSE(chart.Sample());
  EXPECT_EQ(chart.CaptionX(), "X");
  EXPECT_EQ(chart.CaptionY(), "Y");
  EXPECT_EQ(chart.Caption(), "Titel");
  EXPECT_EQ(chart.Xmax(), 100);
  EXPECT_EQ(chart.Ymax(), 100);
  EXPECT_EQ(chart.BorderLeft(), 50);
  EXPECT_EQ(chart.BorderRight(), 30);
  EXPECT_EQ(chart.BorderTop(), 30);
  EXPECT_EQ(chart.BorderBottom(), 50);
  EXPECT_EQ(chart.Typ(), TDiaType::XLinYLin);
  EXPECT_EQ(chart.Marker(), TMarkerOptions{mtRaute});
  EXPECT_EQ(chart.MarkerGroesse(), 3);
}

// setNew writes a value that differs from the default. setSame writes back what the getter
// returns. repaints is the expected request after setNew.
struct SetterCase {
  const char* name;
  std::function<void(TDiagramm&)> setNew;
  std::function<void(TDiagramm&)> setSame;
  bool repaints;
};

class ChartSetterTest : public ::testing::TestWithParam<SetterCase> {};

// Writing back the current value must never request a repaint. A setter that requests
// unconditionally therefore fails before the changed value is checked.
TEST_P(ChartSetterTest, RepaintsOnlyWhereTheRuleSays) {
  PaintedChart p;
  GetParam().setSame(p.chart);
  EXPECT_FALSE(p.chart.RepaintRequested());
  GetParam().setNew(p.chart);
  EXPECT_EQ(p.chart.RepaintRequested(), GetParam().repaints);
}

// Both lambdas capture the setter, the getter and `other` by value, so the case outlives this
// call.
template <typename T>
SetterCase Case(const char* name, void (TDiagramm::*set)(T), T (TDiagramm::*get)() const, T other,
                bool repaints) {
  return {name, [=](TDiagramm& c) { (c.*set)(other); }, [=](TDiagramm& c) { (c.*set)((c.*get)()); },
          repaints};
}

// The caption setters take const QString& while their getters return QString, which Case's single
// T can't match. "neu" differs from each default caption ("X", "Y", "Titel"), and all three always
// request a repaint.
SetterCase CaptionCase(const char* name, void (TDiagramm::*set)(const QString&),
                       QString (TDiagramm::*get)() const) {
  return {name, [=](TDiagramm& c) { (c.*set)("neu"); }, [=](TDiagramm& c) { (c.*set)((c.*get)()); },
          true};
}

// Only the point colour, the line colour and the marker size change without a repaint request;
// every other setting requests one. The last argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Settings, ChartSetterTest,
    ::testing::Values(
        Case("Color", &TDiagramm::SetColor, &TDiagramm::Color, Colour(1), true),
        Case("ColorGrid", &TDiagramm::SetColorGrid, &TDiagramm::ColorGrid, Colour(1), true),
        Case("ColorText", &TDiagramm::SetColorText, &TDiagramm::ColorText, Colour(1), true),
        Case("ColorPoint", &TDiagramm::SetColorPoint, &TDiagramm::ColorPoint, Colour(1), false),
        Case("ColorLine", &TDiagramm::SetColorLine, &TDiagramm::ColorLine, Colour(1), false),
        Case("Sample", &TDiagramm::SetSample, &TDiagramm::Sample, true, true),
        CaptionCase("CaptionX", &TDiagramm::SetCaptionX, &TDiagramm::CaptionX),
        CaptionCase("CaptionY", &TDiagramm::SetCaptionY, &TDiagramm::CaptionY),
        CaptionCase("Caption", &TDiagramm::SetCaption, &TDiagramm::Caption),
        Case("Xmin", &TDiagramm::SetXmin, &TDiagramm::Xmin, 1.0, true),
        Case("Xmax", &TDiagramm::SetXmax, &TDiagramm::Xmax, 5.0, true),
        Case("Xdiv", &TDiagramm::SetXdiv, &TDiagramm::Xdiv, 0.5, true),
        Case("Ymin", &TDiagramm::SetYmin, &TDiagramm::Ymin, 1.0, true),
        Case("Ymax", &TDiagramm::SetYmax, &TDiagramm::Ymax, 5.0, true),
        Case("Ydiv", &TDiagramm::SetYdiv, &TDiagramm::Ydiv, 0.5, true),
        Case("BorderLeft", &TDiagramm::SetBorderLeft, &TDiagramm::BorderLeft, 1, true),
        Case("BorderRight", &TDiagramm::SetBorderRight, &TDiagramm::BorderRight, 1, true),
        Case("BorderTop", &TDiagramm::SetBorderTop, &TDiagramm::BorderTop, 1, true),
        Case("BorderBottom", &TDiagramm::SetBorderBottom, &TDiagramm::BorderBottom, 1, true),
        Case("Typ", &TDiagramm::SetTyp, &TDiagramm::Typ, TDiaType::XLogYLog, true),
        Case("Marker", &TDiagramm::SetMarker, &TDiagramm::Marker, TMarkerOptions{mtKreis}, true),
        Case("MarkerGroesse", &TDiagramm::SetMarkerGroesse, &TDiagramm::MarkerGroesse, 5, false)),
    [](const auto& info) { return std::string(info.param.name); });

// A negative size is dropped and the previous 7 kept, while 0 is accepted.
TEST(ChartTest, NegativeMarkerSizeIsIgnored) {
  TDiagramm chart;
  chart.SetMarkerGroesse(7);
  chart.SetMarkerGroesse(-1);
  EXPECT_EQ(chart.MarkerGroesse(), 7);
  chart.SetMarkerGroesse(0);
  EXPECT_EQ(chart.MarkerGroesse(), 0);
}

// grab() renders the widget, which delivers its paint event, and painted counts OnPainted calls. A
// setter only requests; the paint waits for the next grab. After a resize the image takes the new
// size, and the plot width is 400 minus the 50 left and 30 right borders.
TEST(ChartTest, ARequestedRepaintRunsAtThePaintEventOnly) {
  TDiagramm chart;
  int painted = 0;
  chart.OnPainted = [&](TDiagramm& sender) {
    EXPECT_EQ(&sender, &chart);
    ++painted;
  };
  chart.grab();
  EXPECT_EQ(painted, 1);
  chart.grab();  // nothing requested: the image is only shown
  EXPECT_EQ(painted, 1);
  chart.SetXmax(50);
  EXPECT_EQ(painted, 1);
  chart.grab();
  EXPECT_EQ(painted, 2);
  chart.resize(400, 300);
  chart.grab();
  EXPECT_EQ(painted, 3);
  EXPECT_EQ(chart.Image().deviceIndependentSize(), QSizeF(400, 300));
  EXPECT_EQ(chart.Transform().W, 400 - 50 - 30);
}

// Xmin equal to Xmax leaves no range, but the paint still fills the background and calls
// OnPainted. Its line from (0, 0) to (100, 100) lands on the old plot corners (50, 150) and (270,
// 30).
TEST(ChartTest, InvalidRangesStillRaiseOnPaintedWithThePreviousTransform) {
  PaintedChart p;
  p.chart.SetXmin(100);  // equal to Xmax
  testing::RecordingChartCanvas canvas;
  p.chart.UseCanvas(&canvas);
  p.chart.OnPainted = [](TDiagramm& chart) { chart.Line(0, 0, 100, 100); };
  p.chart.Paint();
  EXPECT_EQ(canvas.Drawn(), (std::vector<std::string>{"fill 0,0-300,200", "line 50,150-270,30"}));
}

// A trace draws its lines in one call; a line back over the one before is left out
// when drawing opaquely, but in XOR mode it would undo it, so there it stays.
TEST(ChartTest, ATraceDrawsItsLinesAtOnceAndKeepsEveryLineInXorMode) {
  PaintedChart p;
  testing::RecordingChartCanvas canvas;
  p.chart.UseCanvas(&canvas);
  // (0, 0) maps to (50, 150) and (50, 50) to (160, 90); the third point returns to the first.
  const PlotPoint there[] = {{0, 0}, {50, 50}, {0, 0}};
  p.chart.Trace(there);
  EXPECT_EQ(canvas.Drawn(), (std::vector<std::string>{"line 50,150-160,90"}));
  canvas.calls.clear();
  canvas.SetPenMode(PenMode::Xor);
  p.chart.Trace(there);
  EXPECT_EQ(canvas.Drawn(), (std::vector<std::string>{"line 50,150-160,90", "line 160,90-50,150"}));
  // Two batches for the two Trace calls means each call drew its lines in one batch.
  EXPECT_EQ(canvas.batches, 2);

  canvas.calls.clear();  // a single point is no line: not even the pen changes
  p.chart.Trace(std::span(there, 1));
  EXPECT_TRUE(canvas.calls.empty());
  // The recording canvas is declared after the chart and is therefore destroyed first, so it is
  // detached here while both still exist.
  p.chart.UseCanvas(nullptr);
}

// The pixel at a widget position (the image may hold more pixels on scaled screens).
QRgb PixelAt(const TDiagramm& chart, int x, int y) {
  // On scaled screens the device pixel ratio multiplies widget coordinates, so the image is read
  // at the scaled position.
  const qreal ratio = chart.Image().devicePixelRatio();
  return chart.Image().pixel(int(x * ratio), int(y * ratio));
}

TEST(ChartTest, LineDrawsOnTheImageAtOnceInTheCurrentLineColour) {
  PaintedChart p;
  const QRgb background = PixelAt(p.chart, 160, 90);
  p.chart.SetColorLine(RgbColour(0, 0, 255));
  // y 50 maps halfway between 150 and 30, to 90, and x 50 halfway between 50 and 270, to 160.
  p.chart.Line(0, 50, 100, 50);  // through (160, 90)
  // The count stays at the constructor's one paint, so the line reached the image without a
  // repaint.
  EXPECT_EQ(p.chart.PaintCount(), 1);
  EXPECT_NE(PixelAt(p.chart, 160, 90), background);
  EXPECT_EQ(QColor(PixelAt(p.chart, 160, 90)), QColor(0, 0, 255));
}

// All seven shapes at size 6, drawn at (160, 90) over the line and the grid, make XOR overlap
// pixels that are already coloured. This is checked for pen widths 1 to 3.
TEST(ChartTest, AMarkerDrawnTwiceInXorModeLeavesTheImageAsItWas) {
  PaintedChart p;
  p.chart.SetMarker({mtKreuz, mtRaute, mtKasten, mtDelta, mtPunkt, mtPlus, mtKreis});
  p.chart.SetMarkerGroesse(6);
  p.chart.Line(0, 0, 100, 100);
  for (int width : {1, 2, 3}) {
    const QImage before = p.chart.Image().copy();
    p.chart.Canvas().SetPenWidth(width);
    p.chart.Canvas().SetPenMode(PenMode::Xor);
    p.chart.Point(50, 50);  // on the line and on grid lines
    // This check shows the first point changed pixels; without it the later equality would hold
    // trivially.
    EXPECT_NE(p.chart.Image(), before) << width;
    p.chart.Point(50, 50);
    p.chart.Canvas().SetPenMode(PenMode::Copy);
    EXPECT_EQ(p.chart.Image(), before) << width;
  }
}

}  // namespace
}  // namespace tarvik
