// The chart and the X-y recorder: the empty chart at three sizes, full repaints of
// recordings from a few points up to the largest at an 800 x 500 chart (the pen along
// rows, and on a Lissajous figure), and the drawing cost of one tick with few and with
// many points recorded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cmath>

#include "recorders/chart.h"
#include "recorders/save_directory.h"
#include "recorders/xy_recorder_page.h"
#include "tests/device/scripted_board.h"
#include "tests/pages/fake_page_host.h"

using namespace tarvik;

namespace {

// How the pen moves at every tick: along rows (X sweeps 0..255, then Y steps up), or
// on a Lissajous figure, a new slope at every point as a pupil's plot mostly has.
enum class PenPath { kRows, kLissajous };

// An X-y recorder tab whose board reads inputs that move at every read.
struct XyBench {
  explicit XyBench(PenPath path = PenPath::kRows) {
    board.analog = [this, path](int channel) {
      if (path == PenPath::kLissajous)
        return static_cast<int>(127 + 120 * std::sin(channel == 1 ? ++reads / 37.0 : reads / 23.0));
      return channel == 1 ? reads++ % 256 : (reads / 256) % 256;
    };
    page = new XyRecorderPage(host, board, saveDirectory, timer, &sheet);
    page->chart->resize(800, 500);
    page->chart->Paint();
  }
  // Starts a new recording and ticks until it holds `points` points.
  void Record(int points) {
    if (page->Running()) page->StartStopClick();
    page->StartStopClick();
    while (int(page->Recorder().Count()) < points && page->Running()) page->xytimerTimer();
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

// Background, grid and labels of a chart of range(0) x range(1) pixels.
static void BM_ChartPaintEmpty(benchmark::State& state) {
  TDiagramm chart;
  chart.resize(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) chart.Paint();
}
BENCHMARK(BM_ChartPaintEmpty)
    ->Args({300, 200})
    ->Args({800, 500})
    ->Args({1600, 1000})
    ->Unit(benchmark::kMillisecond);

// A repaint of a recording of range(0) points; 8190 fills the ink.
static void BM_XyRepaint(benchmark::State& state, PenPath path) {
  const size_t points = size_t(state.range(0));
  XyBench bench(path);
  bench.Record(int(points));
  if (bench.page->Recorder().Count() != points) state.SkipWithError("recording too short");
  for (auto _ : state) bench.page->chart->Paint();
}
static void RecordingSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(100)->Arg(1000)->Arg(4000)->Arg(8190)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_XyRepaint, Rows, PenPath::kRows)->Apply(RecordingSizes);
BENCHMARK_CAPTURE(BM_XyRepaint, Lissajous, PenPath::kLissajous)->Apply(RecordingSizes);

// One tick that adds a point: cursor out, line, cursor in. The recording is refilled
// now and then so that it keeps about the given number of points.
static void BM_XyTick(benchmark::State& state) {
  const int points = int(state.range(0));
  XyBench bench;
  bench.Record(points);
  for (auto _ : state) {
    if (int(bench.page->Recorder().Count()) > points + 50) {
      state.PauseTiming();
      bench.Record(points);
      bench.page->chart->Paint();
      state.ResumeTiming();
    }
    bench.page->xytimerTimer();
  }
}
BENCHMARK(BM_XyTick)->Arg(10)->Arg(1400)->Unit(benchmark::kMicrosecond);
