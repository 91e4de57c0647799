// The canvas fills some lines of a batch as rectangles instead of stroking them; the
// pixels must be exactly those of stroking each line with a Line call of its own.
#include "recorders/qt_chart_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <vector>

namespace tarvik {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 40;
// Tall enough for the steepest lines of a chart on a large screen.
const QSize kTall(16, 720);
constexpr Colour kBlue = 0xC00000;

struct LinesCase {
  const char* name;
  std::vector<PixelLine> lines;
  friend void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }
};

// How the lines are drawn: the trace's pen on a chart's image unless told.
struct Drawing {
  int penWidth = 2;
  PenMode mode = PenMode::Copy;
  QSize size{kWidth, kHeight};
  QImage::Format format = QImage::Format_RGB32;
};

// The image after drawing `lines` on a white image, in one batch or (`batch` false)
// a Line call each.
QImage Drawn(const std::vector<PixelLine>& lines, bool batch, const Drawing& how = {}) {
  QImage image(how.size, how.format);
  image.fill(Qt::white);
  QtChartCanvas canvas(image);
  canvas.SetPenWidth(how.penWidth);
  canvas.SetPenColour(kBlue);
  canvas.SetPenMode(how.mode);
  if (batch)
    canvas.Lines(lines);
  else
    for (const PixelLine& line : lines) canvas.Line(line.x1, line.y1, line.x2, line.y2);
  canvas.End();
  return image;
}

int DifferingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  return differing;
}

void ExpectSamePixels(const std::vector<PixelLine>& lines, const Drawing& how = {}) {
  const QImage batch = Drawn(lines, true, how);
  EXPECT_NE(batch, Drawn({}, true, how)) << "nothing drawn";
  const QImage reference = Drawn(lines, false, how);
  if (batch != reference) ADD_FAILURE() << DifferingPixels(batch, reference) << " pixels differ";
}

class QtChartCanvasLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(QtChartCanvasLinesTest, BatchHasThePixelsOfALineEach) {
  ExpectSamePixels(GetParam().lines);
}

// Images other than the chart's are filled by the painter.
TEST_P(QtChartCanvasLinesTest, SameOnAnImageWithAlpha) {
  ExpectSamePixels(GetParam().lines, {.format = QImage::Format_ARGB32_Premultiplied});
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QtChartCanvasLinesTest,
    ::testing::Values(
        LinesCase{"VerticalAndHorizontalEitherWay",
                  {{10, 5, 10, 20}, {20, 30, 20, 8}, {5, 35, 30, 35}, {40, 12, 25, 12}}},
        LinesCase{"OnePixelLong", {{10, 10, 10, 11}, {20, 10, 21, 10}}},
        LinesCase{"SinglePoints", {{10, 10, 10, 10}, {30, 20, 30, 20}}},
        // Samples sharing pixel columns: up and down in a column, then one across.
        LinesCase{"SeveralSamplesPerColumn",
                  {{10, 30, 10, 5},
                   {10, 5, 11, 28},
                   {11, 28, 11, 2},
                   {11, 2, 12, 20},
                   {12, 20, 12, 21},
                   {12, 21, 13, 21},
                   {13, 21, 14, 3}}},
        LinesCase{"OneColumnAcrossEveryWay",
                  {{5, 5, 6, 30},
                   {9, 30, 10, 5},
                   {14, 5, 13, 30},
                   {18, 30, 17, 5},
                   {22, 10, 23, 11},
                   {26, 11, 27, 10},
                   {30, 10, 31, 12},
                   {34, 12, 35, 10}}},
        LinesCase{"OtherSlopes",
                  {{5, 5, 7, 30}, {10, 30, 40, 5}, {12, 12, 20, 14}, {30, 20, 33, 21}}},
        // Lines at, across and beyond the image's edges.
        LinesCase{"TouchingTheEdges",
                  {{0, 5, 0, 30},
                   {kWidth - 1, 5, kWidth - 1, 30},
                   {5, 0, 30, 0},
                   {5, kHeight - 1, 30, kHeight - 1},
                   {1, 10, 2, 30},
                   {kWidth - 2, 30, kWidth - 1, 2},
                   {20, 0, 21, kHeight - 1}}},
        LinesCase{"BeyondTheEdges",
                  {{-3, 10, -3, 30},
                   {-1, 10, -1, 30},
                   {kWidth, 5, kWidth, 30},
                   {5, -1, 30, -1},
                   {5, kHeight, 30, kHeight},
                   {-1, 5, 0, 30},
                   {kWidth - 1, -5, kWidth, kHeight + 5},
                   {10, -20, 10, kHeight + 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every slope one column across, from each end, away from and at the edges: the
// rectangles are learned per slope on a scratch image and moved into place.
TEST(QtChartCanvasSlopesTest, EverySlopeOneColumnAcross) {
  const int bottom = kTall.height() - 1;
  for (int x : {1, 8, kTall.width() - 2}) {
    for (int dy = 1; dy < kTall.height(); ++dy) {
      SCOPED_TRACE(testing::Message() << "x " << x << " dy " << dy);
      ExpectSamePixels({{x, 0, x + 1, dy},
                        {x, dy, x + 1, 0},
                        {x, 0, x - 1, dy},
                        {x, bottom, x - 1, bottom - dy}},
                       {.size = kTall});
      if (dy < kTall.height() - 8)
        ExpectSamePixels({{x, 4, x + 1, 4 + dy}, {x + 1, 4 + dy, x, 4}}, {.size = kTall});
    }
  }
}

// Other pens and XOR drawing stroke every line as it is.
TEST(QtChartCanvasPensTest, OtherPensAndXorStrokeEachLine) {
  const std::vector<PixelLine> lines = {{10, 5, 10, 20}, {10, 20, 11, 5}, {5, 30, 30, 30}};
  ExpectSamePixels(lines, {.penWidth = 1});
  ExpectSamePixels(lines, {.penWidth = 3});
  ExpectSamePixels(lines, {.mode = PenMode::Xor});
}

}  // namespace
}  // namespace tarvik
