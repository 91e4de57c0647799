// The chart and the X-y recorder at an 800 x 500 chart: a full repaint of the largest
// recording, and the drawing cost of one tick with few and with many points recorded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include "recorders/chart.h"
#include "recorders/xy_recorder_page.h"
#include "ui/main_window.h"

using namespace tarvik;

namespace {

// A window whose X-y recorder reads inputs that move at every read.
struct XyBench {
  XyBench() : form({}) {
    form.Timer2->stop();
    form.TimerCOM->stop();
    page = form.xyRecorder;
    page->readAnalog = [this](int channel) {
      return channel == 1 ? reads++ % 256 : (reads / 256) % 256;
    };
    page->xyDiagram->resize(800, 500);
    page->xyDiagram->Paint();
  }
  // Starts a new recording and ticks until it holds `points` points.
  void Record(int points) {
    if (page->IsRecording()) page->ButtonXYClick();
    page->ButtonXYClick();
    while (int(page->Points().size()) < points && page->IsRecording()) page->xytimerTimer();
  }

  TForm1 form;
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

int main(int argc, char** argv) {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.contains("propagateSizeHints")) fprintf(stderr, "%s\n", qPrintable(message));
  });
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
