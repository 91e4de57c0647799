// Recorder drawing and export costs at the sizes of a full recording, on an 800 × 500 chart.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <cmath>

#include "recorders/bit_recorder_page.h"
#include "recorders/chart.h"
#include "recorders/export_grid_model.h"
#include "recorders/live_device.h"
#include "recorders/yt_recorder_page.h"
#include "ui/main_window.h"

using namespace tarvik;

namespace {

constexpr int kTwentyMinutes = 11;  // 1500 points, 800 ms apart

// Inputs that keep changing, so every segment and every bit edge is drawn.
class WavyDevice : public RecorderDevice {
 public:
  int ReadAnalog(int channel) override {
    return static_cast<int>(127 + 120 * std::sin(ms / (channel == 1 ? 3000.0 : 1700.0)));
  }
  int ReadDigital() override { return static_cast<int>(ms / 800) & 0xFF; }
  void WriteAnalog(uint8_t) override {}
  uint64_t MonotonicMs() const override { return ms; }
  std::time_t WallClock() const override { return 0; }
  uint64_t ms = 0;
};

// A window whose recorders read the wavy device; ticks are driven by hand.
struct Bench {
  Bench() {
    UseRecorderDevice(&device);
    form.TimerCOM->stop();
    form.Timer2->stop();
    yt.ytDiagram->resize(800, 500);
    bit.ddDiagram->resize(800, 500);
  }
  ~Bench() { UseRecorderDevice(nullptr); }

  // Starts a Y-t run on "A und B-Eingang" and records `samples` of it.
  void RecordYt(int samples) {
    yt.Timeyt->setCurrentIndex(kTwentyMinutes);
    yt.ytchannel->setCurrentIndex(2);
    yt.ytDiagram->Paint();
    yt.ButtonYTClick();
    while (static_cast<int>(yt.Recorder().Count()) < samples) YtTick();
  }
  void RecordBits(int samples) {
    bit.ddtime->setCurrentIndex(kTwentyMinutes);
    bit.ddDiagram->Paint();
    bit.ButtonDDClick();
    while (static_cast<int>(bit.Recorder().Count()) < samples) BitTick();
  }
  void YtTick() {
    device.ms += 800;
    yt.YTtimerTimer();
  }
  void BitTick() {
    device.ms += 800;
    bit.DDTimerTimer();
  }

  WavyDevice device;
  TForm1 form{QStringList{}};
  YtRecorderPage& yt = *form.ytRecorder;
  BitRecorderPage& bit = *form.bitRecorder;
};

void BM_YtRepaint1500AandB(benchmark::State& state) {
  Bench bench;
  bench.RecordYt(1500);
  for (auto _ : state) bench.yt.ytDiagram->Paint();
}
BENCHMARK(BM_YtRepaint1500AandB)->Unit(benchmark::kMillisecond);

void BM_BitRepaint1500(benchmark::State& state) {
  Bench bench;
  bench.RecordBits(1500);
  for (auto _ : state) bench.bit.ddDiagram->Paint();
}
BENCHMARK(BM_BitRepaint1500)->Unit(benchmark::kMillisecond);

// One sample tick with `range(0)` samples already recorded: must not grow with them.
// The iterations stay below the run's point limit.
void BM_YtTick(benchmark::State& state) {
  Bench bench;
  bench.RecordYt(static_cast<int>(state.range(0)));
  for (auto _ : state) bench.YtTick();
}
BENCHMARK(BM_YtTick)->Arg(10)->Arg(1400)->Iterations(90)->Repetitions(9)->Unit(
    benchmark::kMicrosecond);

void BM_BitTick(benchmark::State& state) {
  Bench bench;
  bench.RecordBits(static_cast<int>(state.range(0)));
  for (auto _ : state) bench.BitTick();
}
BENCHMARK(BM_BitTick)
    ->Arg(10)
    ->Arg(1400)
    ->Iterations(90)
    ->Repetitions(9)
    ->Unit(benchmark::kMicrosecond);

// Copy as text of a full X-y recording: the grid's table, the TAB text and the HTML.
void BM_XyCopyAsText8190(benchmark::State& state) {
  std::vector<XyPoint> points;
  for (int i = 0; i < 8190; ++i) points.push_back({i % 256, (i * 7) % 256});
  ExportGridModel model;
  for (auto _ : state) {
    model.SetTable(XyTable(points, 51.0));
    const QString text = QString::fromStdString(TableText(model.Table()));
    const QString html = QString::fromStdString(TableHtml(model.Table()));
    benchmark::DoNotOptimize(text.size() + html.size());
  }
}
BENCHMARK(BM_XyCopyAsText8190)->Unit(benchmark::kMillisecond);

}  // namespace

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
