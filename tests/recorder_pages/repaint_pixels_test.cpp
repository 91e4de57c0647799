// A repaint draws each curve with one call and leaves out the lines that others cover.
// It must give exactly the pixels of drawing every segment with a Line call of its own,
// as the repaints are described; that per-segment drawing stays here as the reference.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <span>

#include "recorders/bit_recorder_page.h"
#include "recorders/chart.h"
#include "recorders/chart_plotter.h"
#include "recorders/save_directory.h"
#include "recorders/xy_recorder_page.h"
#include "recorders/yt_recorder_page.h"
#include "tests/device/scripted_board.h"
#include "tests/pages/fake_page_host.h"

namespace tarvik {
namespace {

constexpr int kTwentyMinutes = 11;  // 1500 samples, 800 ms apart
constexpr double kPerVolt = 51.0;

// The size of the benchmarks' charts, and a small one on which several samples share
// a pixel column.
const QSize kSizes[] = {{800, 500}, {330, 220}};

// The chart's image after a paint whose data `draw` draws.
QImage PaintedWith(TDiagramm& chart, const std::function<void()>& draw) {
  const auto own = chart.OnPainted;
  chart.OnPainted = [&](TDiagramm&) { draw(); };
  chart.Paint();
  chart.OnPainted = own;
  return chart.Image().copy();
}

int DifferingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  return differing;
}

// For every chart size: the page's repaint against `reference`, pixel for pixel.
void ExpectSamePixels(TDiagramm& chart, const std::function<void()>& reference) {
  for (const QSize& size : kSizes) {
    chart.resize(size);
    chart.Paint();
    const QImage repainted = chart.Image().copy();
    const QImage expected = PaintedWith(chart, reference);
    EXPECT_NE(expected, PaintedWith(chart, [] {})) << "nothing recorded";
    EXPECT_EQ(DifferingPixels(repainted, expected), 0) << size.width() << "x" << size.height();
  }
}

class RepaintPixelsTest : public ::testing::Test {
 protected:
  template <typename Page>
  Page& Make() {
    return *new Page(host, board, saveDirectory, timer, &sheet);
  }
  // Runs a timed recorder's page on " 20 Minuten" until its 1500 samples are taken.
  void RecordRun(TimedRecorderPage& page, const std::function<void()>& tick) {
    page.timeBase->setCurrentIndex(kTwentyMinutes);
    page.StartStopClick();
    while (page.Running()) {
      board.time.ms += 800;
      tick();
    }
  }

  testing::FakePageHost host;
  testing::ScriptedBoard board;
  SaveDirectory saveDirectory;
  QTimer timer;
  QWidget sheet;  // last: the pages go first
};

// Y-t, every view: the curve of B in the highlight colour, then the red curve, a Line
// for each segment. The inputs cross each other, and run together for a while.
class YtRepaintPixelsTest : public RepaintPixelsTest, public ::testing::WithParamInterface<int> {};

TEST_P(YtRepaintPixelsTest, RepaintMatchesALinePerSegment) {
  const int channel = GetParam();
  board.analog = [this](int input) {
    const double s = board.time.ms / 1000.0;
    if (s > 300 && s < 420) return 90;  // A and B together
    return static_cast<int>(127 + 127 * std::sin(s / (input == 1 ? 40.0 : 23.0)));
  };
  YtRecorderPage& page = Make<YtRecorderPage>();
  page.ytchannel->setCurrentIndex(channel);
  RecordRun(page, [&] { page.YTtimerTimer(); });
  ASSERT_EQ(page.Recorder().Count(), 1500u);

  const auto samples = page.Recorder().Samples();
  const auto curve = [&](Colour colour, const std::function<double(const YtSample&)>& value) {
    page.chart->SetColorLine(colour);
    for (size_t i = 1; i < samples.size(); ++i)
      page.chart->Line(samples[i - 1].t / 1000.0, value(samples[i - 1]), samples[i].t / 1000.0,
                       value(samples[i]));
  };
  ExpectSamePixels(*page.chart, [&] {
    if (YtShowsB(channel)) curve(kHighlight, [](const YtSample& s) { return s.B / kPerVolt; });
    if (YtShowsCombination(channel))
      curve(kPureRed, [&](const YtSample& s) {
        return YtCombination(channel, s.A, s.B, kPerVolt) / kPerVolt;
      });
  });
}

INSTANTIATE_TEST_SUITE_P(EveryView, YtRepaintPixelsTest, ::testing::Range(0, kYtChannelCount));

// X-y: the pen sweeps back and forth over the same path, stands still on one axis
// while moving on the other, turns back on rows of its own, and jumps.
TEST_F(RepaintPixelsTest, XyRepaintMatchesALinePerSegment) {
  int tick = 0;
  board.analog = [&tick](int input) {
    const int phase = tick % 700;
    if (phase >= 600)  // to and fro along a row far from the others
      return input == 1 ? 60 + std::abs(tick % 16 - 8) * 3 : 20 + tick / 100 % 10 * 21;
    if (input == 1) return std::abs(tick * 5 % 510 - 255);
    return phase < 350 ? tick / 40 % 256 : (tick * 37) % 256;
  };
  XyRecorderPage& page = Make<XyRecorderPage>();
  page.StartStopClick();
  for (tick = 1; tick < 3000; ++tick) page.xytimerTimer();
  ASSERT_GT(page.Recorder().Count(), 2500u);

  const auto points = page.Recorder().Points();
  ExpectSamePixels(*page.chart, [&] {
    for (size_t i = 1; i < points.size(); ++i)
      page.chart->Line(points[i - 1].X / kPerVolt, points[i - 1].Y / kPerVolt,
                       points[i].X / kPerVolt, points[i].Y / kPerVolt);
  });
}

// Bits: each pair of samples drawn as a tick draws it, for inputs that never change,
// all toggle at every sample, count up, or change at random.
struct BitPattern {
  const char* name;
  int (*byte)(int sample);
  friend void PrintTo(const BitPattern& pattern, std::ostream* out) { *out << pattern.name; }
};

class BitRepaintPixelsTest : public RepaintPixelsTest,
                             public ::testing::WithParamInterface<BitPattern> {};

TEST_P(BitRepaintPixelsTest, RepaintMatchesTheSegmentsOfEveryTick) {
  board.digital.clear();
  for (int k = 0; k <= 1500; ++k) board.digital.push_back(GetParam().byte(k));
  BitRecorderPage& page = Make<BitRecorderPage>();
  RecordRun(page, [&] { page.DDTimerTimer(); });
  ASSERT_EQ(page.Recorder().Count(), 1500u);

  const auto samples = page.Recorder().Samples();
  ChartPlotter plot(*page.chart);
  ExpectSamePixels(*page.chart, [&] {
    for (size_t k = 1; k < samples.size(); ++k) DrawBitSegment(samples[k - 1], samples[k], plot);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, BitRepaintPixelsTest,
    ::testing::Values(BitPattern{"Steady", [](int) { return 0b10100101; }},
                      BitPattern{"AllToggling", [](int k) { return k % 2 ? 0xFF : 0; }},
                      BitPattern{"Counting", [](int k) { return k & 0xFF; }},
                      BitPattern{"Random",
                                 [](int k) {
                                   unsigned x = static_cast<unsigned>(k) * 2654435761u;
                                   return static_cast<int>((x ^ (x >> 13)) >> 7) & 0xFF;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvik
