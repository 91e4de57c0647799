// The X-y chart's horizontal labels in the window's font, on the chart's own image: a
// label that can be read looks exactly as if it had been drawn alone; none may be
// covered by its neighbour. Every grid line stays in any case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "recorders/chart.h"
#include "recorders/chart_axis.h"
#include "recorders/qt_chart_canvas.h"
#include "recorders/save_directory.h"
#include "recorders/xy_recorder_page.h"
#include "tests/device/scripted_board.h"
#include "tests/pages/fake_page_host.h"

namespace tarvik {
namespace {

constexpr int kInputA = 0;
constexpr int kAMinusB = 2;

class AxisLabelPixelsTest : public ::testing::Test {
 protected:
  AxisLabelPixelsTest() {
    QFont font;  // the window's
    font.setFamilies({"MS Sans Serif", "Liberation Sans"});
    font.setPixelSize(11);
    sheet.setFont(font);
    sheet.resize(429, 426);  // the tab sheet as the window lays it out
    sheet.show();
    QApplication::processEvents();
  }

  // The grid values of the horizontal axis at the combination `index`, in steps of 0.5 V
  // as after a switch of the voltage scale.
  std::vector<double> GridOf(int index) {
    page.ApplyVoltageScale(false);
    page.ComboBoxXYX->setCurrentIndex(index);
    chart.Paint();
    const ChartTransform& t = chart.Transform();
    std::vector<double> values;
    for (int i = 0; t.x0 + i * t.dx <= t.x1; ++i) values.push_back(t.x0 + i * t.dx);
    return values;
  }
  // Whether the label of `value` appears on the chart as it looks drawn alone.
  bool ReadsAsAlone(double value) {
    const ChartTransform& t = chart.Transform();
    const std::string label = TickLabel(value, LinearDecimals(t.x0, t.dx), 3);
    const QFontMetrics metrics(chart.font());
    const int width = metrics.horizontalAdvance(QString::fromStdString(label));
    const QRect box(t.XPixel(value) - width / 2 - 3, t.T + t.H + 4, width, metrics.height());
    QImage alone(chart.Image().size(), QImage::Format_RGB32);
    alone.fill(ToQColor(chart.Color()));
    {
      QtChartCanvas canvas(alone);
      canvas.SetFont(chart.font());
      canvas.SetBrushColour(chart.Color());
      canvas.SetFontColour(chart.ColorText());
      canvas.TextOut(box.x(), box.y(), label);
    }
    return chart.Image().copy(box) == alone.copy(box);
  }
  bool GridLineAt(double value) {
    const ChartTransform& t = chart.Transform();
    return chart.Image().pixelColor(t.XPixel(value), t.T + t.H / 2) == ToQColor(chart.ColorGrid());
  }

  testing::FakePageHost host;
  testing::ScriptedBoard board;
  SaveDirectory saveDirectory;
  QTimer timer;
  QWidget sheet;  // before the page: the page's widgets live in it
  XyRecorderPage& page = *new XyRecorderPage(host, board, saveDirectory, timer, &sheet);
  TDiagramm& chart = *page.chart;
};

TEST_F(AxisLabelPixelsTest, LabelsThatFitAreAllDrawn) {
  const std::vector<double> grid = GridOf(kInputA);
  ASSERT_EQ(grid.size(), 11u);  // 0 to 5 by 0.5
  for (double value : grid) {
    EXPECT_TRUE(GridLineAt(value)) << value;
    EXPECT_TRUE(ReadsAsAlone(value)) << value;
  }
}

// -5 to 5 by 0.5, in labels such as "-4.50": every n-th label from the first reads as drawn alone,
// the others are left out, and every grid line is there.
TEST_F(AxisLabelPixelsTest, CrowdedLabelsThinOutToEveryNth) {
  const std::vector<double> grid = GridOf(kAMinusB);
  ASSERT_EQ(grid.size(), 21u);
  std::vector<size_t> readable;
  for (size_t i = 0; i < grid.size(); ++i) {
    EXPECT_TRUE(GridLineAt(grid[i])) << grid[i];
    if (ReadsAsAlone(grid[i])) readable.push_back(i);
  }
  ASSERT_GE(readable.size(), 3u);
  const size_t stride = readable[1];
  EXPECT_GE(stride, 2u);
  std::vector<size_t> everyNth;
  for (size_t i = 0; i < grid.size(); i += stride) everyNth.push_back(i);
  EXPECT_EQ(readable, everyNth);
}

}  // namespace
}  // namespace tarvik
