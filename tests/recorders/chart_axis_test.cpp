// The chart's transform, label texts and axis drawing, checked on recorded drawing
// calls of a 300 x 200 chart with the default borders (plot 50,30 220 x 120).
#include "recorders/chart_axis.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "recorders/chart_paint.h"
#include "tests/recorders/recording_chart_canvas.h"

namespace tarvik {
namespace {

using testing::RecordingChartCanvas;

struct PixelCase {
  int mode;
  double lo, hi;
  int origin, size;
  double value;
  int xPixel, yPixel;
};

class TransformTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(TransformTest, MapsValuesToRoundedPixels) {
  const PixelCase& c = GetParam();
  ChartTransform t;
  t.L = t.T = c.origin;
  t.W = t.H = c.size;
  t.x0 = t.y0 = c.lo;
  t.x1 = t.y1 = c.hi;
  t.mode = c.mode;
  EXPECT_EQ(t.XPixel(c.value), c.xPixel);
  EXPECT_EQ(t.YPixel(c.value), c.yPixel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(PixelCase{0, 0, 100, 50, 220, 0, 50, 270},  // range ends
                      PixelCase{0, 0, 100, 50, 220, 100, 270, 50},
                      PixelCase{0, 0, 100, 50, 220, 50, 160, 160},
                      PixelCase{0, 0, 10, 0, 5, 1, 0, 5},           // 0.5 rounds to 0
                      PixelCase{0, 0, 10, 0, 5, 3, 2, 3},           // 1.5 rounds to 2
                      PixelCase{0, 0, 10, 0, 5, 5, 2, 3},           // 2.5 rounds to 2
                      PixelCase{0, 0, 10, 0, 5, 7, 4, 1},           // 3.5 rounds to 4
                      PixelCase{0, 0, 10, 10, 100, -5, -40, 160},   // outside: not clipped
                      PixelCase{3, 1, 1000, 0, 300, 10, 100, 200},  // logarithmic
                      PixelCase{3, 1, 1000, 0, 300, 1, 0, 300}));

TEST(TransformTest, ValuesWithoutPixelAreMarked) {
  ChartTransform t;
  t.mode = 3;
  EXPECT_EQ(t.XPixel(-1), kNoPixel);  // logarithm of a negative value
  EXPECT_EQ(t.YPixel(0), kNoPixel);
  ChartTransform linear;
  linear.W = 100;
  EXPECT_EQ(linear.XPixel(1e300), kNoPixel);
}

TEST(TransformTest, BeforeTheFirstPaintTheRangesRunZeroToFive) {
  const ChartTransform t;
  EXPECT_EQ(t.x0, 0);
  EXPECT_EQ(t.x1, 5);
  EXPECT_EQ(t.y1, 5);
  EXPECT_EQ(t.XPixel(3), 0);
  EXPECT_EQ(t.YPixel(3), 0);
}

struct LabelCase {
  double value;
  int decimals, width;
  const char* text;
};

class TickLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TickLabelTest, FormatsRightAligned) {
  const LabelCase& c = GetParam();
  EXPECT_EQ(TickLabel(c.value, c.decimals, c.width), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TickLabelTest,
                         ::testing::Values(LabelCase{0, 0, 3, "  0"}, LabelCase{10, 0, 3, " 10"},
                                           LabelCase{0, 1, 4, " 0.0"}, LabelCase{5, 1, 4, " 5.0"},
                                           LabelCase{-5, 0, 4, "  -5"}, LabelCase{5, 0, 4, "   5"},
                                           LabelCase{1234.5, 1, 4, "1234.5"},
                                           LabelCase{0.25, 2, 3, "0.25"},
                                           LabelCase{-1e-17, 1, 4, " 0.0"}));

TEST(DecimalsTest, FollowTheFirstValueAndTheStep) {
  EXPECT_EQ(LinearDecimals(0, 1), 0);
  EXPECT_EQ(LinearDecimals(0, 0.5), 1);
  EXPECT_EQ(LinearDecimals(-5, 1), 0);
  EXPECT_EQ(LinearDecimals(2.5, 0.25), 1);      // log10 2.5 rounds to 0
  EXPECT_EQ(LinearDecimals(250, 12.5), 3);      // log10 250 rounds to 2
  EXPECT_EQ(LinearDecimals(0.001, 0.0005), 0);  // never fewer than none
  EXPECT_EQ(LogDecimals(0.01), 2);
  EXPECT_EQ(LogDecimals(1), 0);
  EXPECT_EQ(LogDecimals(100), 0);
}

// Paints a chart (300 x 200 unless given) with the given settings and records the drawing.
struct Painted {
  explicit Painted(const DiagramProperties& props, int width = 300, int height = 200) {
    PaintDiagram(props, width, height, transform, canvas);
  }
  std::vector<std::string> Texts() const { return canvas.Drawn("text"); }
  int Count(const std::string& prefix) const { return int(canvas.Drawn(prefix).size()); }
  bool Has(const std::string& call) const {
    return std::find(canvas.calls.begin(), canvas.calls.end(), call) != canvas.calls.end();
  }
  ChartTransform transform;
  RecordingChartCanvas canvas;
};

DiagramProperties Ranges(double xmin, double xmax, double ymin, double ymax) {
  DiagramProperties props;
  props.Xmin = xmin;
  props.Xmax = xmax;
  props.Ymin = ymin;
  props.Ymax = ymax;
  return props;
}

std::vector<std::string> LabelsOf(const std::vector<std::string>& texts) {
  std::vector<std::string> labels;
  for (const std::string& text : texts) labels.push_back(text.substr(text.find('\'')));
  return labels;
}

TEST(LinearAxesTest, TenthsOfTheRangeWithoutDecimals) {
  const Painted p(Ranges(0, 10, -5, 5));
  EXPECT_EQ(p.transform.dx, 1);
  EXPECT_EQ(p.transform.dy, 1);
  std::vector<std::string> xLabels, yLabels;
  for (int v = 0; v <= 10; ++v) {
    const int x = 50 + 22 * v;
    EXPECT_TRUE(p.Has("line " + std::to_string(x) + ",150-" + std::to_string(x) + ",30")) << v;
    char label[8];
    std::snprintf(label, sizeof label, "'%3d'", v);
    xLabels.push_back(label);
    std::snprintf(label, sizeof label, "'%4d'", v - 5);
    yLabels.push_back(label);
  }
  const auto labels = LabelsOf(p.Texts());
  ASSERT_EQ(labels.size(), 24u);  // 11 + caption + 11 + caption
  EXPECT_EQ(std::vector(labels.begin(), labels.begin() + 11), xLabels);
  EXPECT_EQ(std::vector(labels.begin() + 12, labels.begin() + 23), yLabels);
  EXPECT_EQ(labels.front(), "'  0'");
  EXPECT_EQ(yLabels.front(), "'  -5'");
  EXPECT_EQ(yLabels.back(), "'   5'");
}

TEST(LinearAxesTest, HalfStepsCarryOneDecimal) {
  const Painted p(Ranges(0, 100, 0, 5));
  EXPECT_EQ(p.transform.dy, 0.5);
  const auto labels = LabelsOf(p.Texts());
  EXPECT_EQ(labels[12], "' 0.0'");
  EXPECT_EQ(labels[13], "' 0.5'");
  EXPECT_EQ(labels[22], "' 5.0'");
}

TEST(LinearAxesTest, LabelsAxisLinesAndCaptionsArePlaced) {
  const Painted p(Ranges(0, 100, 0, 100));
  // Horizontal: label centred under its grid line, caption at the right end.
  EXPECT_TRUE(p.Has("text 38,154 '  0'"));    // 50 - 18/2 - 3
  EXPECT_TRUE(p.Has("text 258,154 '100'"));   // 270 - 9 - 3
  EXPECT_TRUE(p.Has("line 50,150-270,150"));  // axis line
  EXPECT_TRUE(p.Has("text 268,166 'X'"));     // 270 - 6 + 4, 150 + 12 + 4
  // Vertical: label left of the plot, centred on its grid line; caption at the top.
  EXPECT_TRUE(p.Has("text 23,144 '   0'"));  // 50 - 24 - 3, 150 - 6
  EXPECT_TRUE(p.Has("text 23,24 ' 100'"));
  EXPECT_TRUE(p.Has("line 50,30-50,150"));
  EXPECT_TRUE(p.Has("text 45,4 'Y'"));  // 50 - 6 - 3 + 4
}

TEST(LinearAxesTest, LastGridLineSurvivesAnOvershootOfTheSums) {
  DiagramProperties props = Ranges(0, 0.3, 0, 1);
  props.Xdiv = 0.1;  // 0.1 + 0.1 + 0.1 is a little more than 0.3
  const Painted p(props);
  EXPECT_EQ(p.Count("line 270,150-270,30"), 1);
  EXPECT_EQ(p.Count("text"), 4 + 1 + 11 + 1);
}

// The horizontal axis of a difference of two inputs: -5 to 5 in steps of 0.5, 21
// labels with two decimals. "-5.00" to "-0.50" are 30 pixels wide, the others 24, each
// centred on its grid line: the lines must lie 30 pixels apart for all of them to be
// drawn without one covering the next.
struct CrowdedCase {
  int plotWidth;  // the grid lines lie plotWidth / 20 apart
  size_t stride;  // every stride-th label is drawn
};

class CrowdedAxisTest : public ::testing::TestWithParam<CrowdedCase> {};

TEST_P(CrowdedAxisTest, DrawsEveryNthLabelThatKeepsThemApartAndEveryGridLine) {
  const CrowdedCase& c = GetParam();
  DiagramProperties props = Ranges(-5, 5, 0, 5);
  props.Xdiv = 0.5;
  const Painted p(props, 50 + c.plotWidth + 30, 200);
  std::vector<std::string> expected;
  for (size_t i = 0; i <= 20; ++i) {
    const int x = 50 + int(i) * c.plotWidth / 20;
    expected.push_back("line " + std::to_string(x) + ",150-" + std::to_string(x) + ",30");
    if (i % c.stride != 0) continue;
    const std::string label = TickLabel(-5 + 0.5 * double(i), 2, 3);
    const int left = x - RecordingChartCanvas::kCharWidth * int(label.size()) / 2 - 3;
    expected.push_back("text " + std::to_string(left) + ",154 '" + label + "'");
  }
  std::vector<std::string> drawn = p.canvas.Drawn();
  drawn.erase(drawn.begin());  // the background
  drawn.resize(expected.size());
  EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, CrowdedAxisTest,
                         ::testing::Values(CrowdedCase{800, 1},   // 40 apart: room to spare
                                           CrowdedCase{600, 1},   // 30: the boxes touch
                                           CrowdedCase{580, 2},   // 29: one pixel short
                                           CrowdedCase{220, 3},   // 11: the 300 x 200 chart
                                           CrowdedCase{200, 3},   // 10: three steps just do
                                           CrowdedCase{180, 4},   // 9
                                           CrowdedCase{20, 21}),  // 1: only the first
                         [](const auto& info) {
                           return "Width" + std::to_string(info.param.plotWidth);
                         });

// Vertical labels are 12 pixels high: lines 12 apart keep them all, closer ones only
// every n-th, counted from the lowest; the horizontal grid lines all stay.
TEST(CrowdedAxisTest, VerticalLabelsThinOutWhereTheyWouldOverlap) {
  struct Case {
    int plotHeight;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {120,
       {"'  -5'", "'  -4'", "'  -3'", "'  -2'", "'  -1'", "'   0'", "'   1'", "'   2'", "'   3'",
        "'   4'", "'   5'"}},
      {110, {"'  -5'", "'  -3'", "'  -1'", "'   1'", "'   3'", "'   5'"}},  // 11 apart
      {40, {"'  -5'", "'  -2'", "'   1'", "'   4'"}},                       // 4 apart
  };
  for (const Case& c : cases) {
    const Painted p(Ranges(0, 10, -5, 5), 300, 30 + c.plotHeight + 50);
    EXPECT_EQ(LabelsOf(p.canvas.Drawn("text 23,")), c.labels) << c.plotHeight;
    int horizontal = 0;
    for (const std::string& line : p.canvas.Drawn("line 50,"))
      if (line.find("-270,") != std::string::npos) ++horizontal;
    EXPECT_EQ(horizontal, 11 + 1) << c.plotHeight;  // and the horizontal axis line
  }
}

TEST(AxesTest, InvalidRangesFillOnlyAndKeepThePreviousTransform) {
  for (const auto& props : {Ranges(10, 10, 0, 5), Ranges(0, 10, 5, 4)}) {
    Painted p(Ranges(0, 10, 0, 5));
    PaintDiagram(props, 300, 200, p.transform, p.canvas);
    EXPECT_EQ(p.transform.x1, 10);
    EXPECT_EQ(p.transform.y1, 5);
  }
  const Painted p(Ranges(10, 9, 0, 5));
  EXPECT_EQ(p.canvas.Drawn(), std::vector<std::string>{"fill 0,0-300,200"});
  EXPECT_EQ(p.transform.x1, 5);  // the ranges of the very start
}

TEST(AxesTest, LogarithmicAxisWithMinimumZeroDrawsNoGrid) {
  for (TDiaType typ : {TDiaType::XLogYLin, TDiaType::XLinYLog}) {
    DiagramProperties props = Ranges(0, 100, 0, 100);
    props.Typ = typ;
    const Painted p(props);
    EXPECT_EQ(p.canvas.Drawn(), std::vector<std::string>{"fill 0,0-300,200"});
  }
}

TEST(AxesTest, LogarithmicHorizontalAxisMarksDecades) {
  DiagramProperties props = Ranges(1, 100, 0, 10);
  props.Typ = TDiaType::XLogYLin;
  const Painted p(props);
  EXPECT_TRUE(p.Has("text 50,156 '  1'"));  // top at T + H + hh/2
  EXPECT_TRUE(p.Has("text 160,156 ' 10'"));
  EXPECT_TRUE(p.Has("text 270,156 '100'"));
  EXPECT_TRUE(p.Has("text 270,158 '100'"));   // the upper end once more
  EXPECT_TRUE(p.Has("line 160,150-160,30"));  // 10 as the tenth step of the first decade
  EXPECT_TRUE(p.Has("line 270,150-270,30"));
  EXPECT_TRUE(p.Has("text 160,174 'X'"));  // L + W/2, T + H + 2 hh
  int vertical = 0;
  for (const std::string& line : p.canvas.Drawn("line"))
    if (line.find(",150-") != std::string::npos && line.find(",30") != std::string::npos)
      ++vertical;
  EXPECT_EQ(vertical, 18);  // 2..10 and 20..100
}

TEST(AxesTest, LogarithmicVerticalAxisDrawsItsCaptionTurned) {
  DiagramProperties props = Ranges(0, 10, 0.1, 100);
  props.Typ = TDiaType::XLinYLog;
  const Painted p(props);
  EXPECT_TRUE(p.Has("text 46,154 ' 0.1'"));  // one decimal below 1; L - 4, YPixel + 4
  EXPECT_TRUE(p.Has("text 46,114 ' 1.0'"));
  EXPECT_TRUE(p.Has("text 46,74 '10.0'"));
  EXPECT_TRUE(p.Has("text 46,34 '100.0'"));  // the upper end at T + 4
  EXPECT_TRUE(p.Has("rotated 26,90 'Y'"));   // L - 2 hh, T + H/2
  int horizontal = 0;
  for (const std::string& line : p.canvas.Drawn("line 50,"))
    if (line.find("-270,") != std::string::npos) ++horizontal;
  EXPECT_EQ(horizontal, 3 * 9 + 1);  // 0.2..1, 2..10, 20..100, and the horizontal axis line
}

TEST(AxesTest, AGridThatCannotAdvanceIsGivenUpAndThePaintGoesOn) {
  DiagramProperties props = Ranges(1e17, 1e17 + 160, 0, 5);
  props.Xdiv = 1;  // smaller than the spacing of doubles near 1e17
  props.Sample = true;
  const Painted p(props);
  EXPECT_EQ(p.transform.x0, 1e17);
  EXPECT_TRUE(p.Has("line 50,150-270,30"));  // the sample line after the axes
}

}  // namespace
}  // namespace tarvik
