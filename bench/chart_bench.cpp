// The chart and the X-y recorder at an 800 x 500 chart: a full repaint of the largest
// recording, and the drawing cost of one tick with few and with many points recorded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include "recorders/chart.h"
#include "recorders/save_directory.h"
#include "recorders/xy_recorder_page.h"
#include "tests/device/scripted_board.h"
#include "tests/pages/fake_page_host.h"

using namespace tarvik;

namespace {

// An X-y recorder tab whose board reads inputs that move at every read.
struct XyBench {
  XyBench() {
    board.analog = [this](int channel) {
      return channel == 1 ? reads++ % 256 : (reads / 256) % 256;
    };
    page = new XyRecorderPage(host, board, saveDirectory, timer, &sheet);
    page->xyDiagram->resize(800, 500);
    page->xyDiagram->Paint();
  }
  // Starts a new recording and ticks until it holds `points` points.
  void Record(int points) {
    if (page->IsRecording()) page->ButtonXYClick();
    page->ButtonXYClick();
    while (int(page->Points().size()) < points && page->IsRecording()) page->xytimerTimer();
  }

  testing::FakePageHost host;
  testing::ScriptedBoard board;
  SaveDirectory saveDirectory;
  QTimer timer;
  QWidget sheet;
  XyRecorderPage* page = nullptr;
  int reads = 0;
};

}  // namespace

static void BM_ChartPaintEmpty800x500(benchmark::State& state) {
  TDiagramm chart;
  chart.resize(800, 500);
  for (auto _ : state) chart.Paint();
}
BENCHMARK(BM_ChartPaintEmpty800x500)->Unit(benchmark::kMillisecond);

static void BM_XyRepaint8190Segments(benchmark::State& state) {
  XyBench bench;
  bench.Record(8190);
  if (bench.page->Points().size() != 8190) state.SkipWithError("recording not full");
  for (auto _ : state) bench.page->xyDiagram->Paint();
}
BENCHMARK(BM_XyRepaint8190Segments)->Unit(benchmark::kMillisecond);

// One tick that adds a point: cursor out, line, cursor in. The recording is refilled
// now and then so that it keeps about the given number of points.
static void BM_XyTick(benchmark::State& state) {
  const int points = int(state.range(0));
  XyBench bench;
  bench.Record(points);
  for (auto _ : state) {
    if (int(bench.page->Points().size()) > points + 50) {
      state.PauseTiming();
      bench.Record(points);
      bench.page->xyDiagram->Paint();
      state.ResumeTiming();
    }
    bench.page->xytimerTimer();
  }
}
BENCHMARK(BM_XyTick)->Arg(10)->Arg(1400)->Unit(benchmark::kMicrosecond);
