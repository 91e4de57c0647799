// Recorder drawing and export costs at the sizes of a full recording, on an 800 × 500 chart.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <cmath>

#include "recorders/bit_recorder_page.h"
#include "recorders/chart.h"
#include "recorders/export_grid_model.h"
#include "recorders/save_directory.h"
#include "recorders/yt_recorder_page.h"
#include "tests/device/fake_clock.h"
#include "tests/pages/fake_page_host.h"

using namespace tarvik;

namespace {

constexpr int kTwentyMinutes = 11;  // 1500 points, 800 ms apart

// Inputs that keep changing, so every segment and every bit edge is drawn.
class WavyBoard : public Board {
 public:
  int ReadAnalog(int channel) override {
    return static_cast<int>(127 + 120 * std::sin(ms() / (channel == 1 ? 3000.0 : 1700.0)));
  }
  int ReadDigital() override { return static_cast<int>(ms() / 800) & 0xFF; }
  void WriteDigital(uint8_t) override {}
  void WriteAnalog(uint8_t) override {}
  uint8_t LastDigitalOut() const override { return 0; }
  uint8_t LastDigitalIn() const override { return 0; }
  uint8_t LastAnalogOut() const override { return 0; }
  void StopwatchStart() override {}
  uint32_t StopwatchElapsed() const override { return 0; }
  Clock& clock() const override { return time; }

  mutable testing::FakeClock time;

 private:
  uint64_t ms() const { return time.ms; }
};

// The Y-t and bit recorder tabs on the wavy board; ticks are driven by hand.
struct Bench {
  Bench() {
    yt.ytDiagram->resize(800, 500);
    bit.ddDiagram->resize(800, 500);
  }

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
    board.time.ms += 800;
    yt.YTtimerTimer();
  }
  void BitTick() {
    board.time.ms += 800;
    bit.DDTimerTimer();
  }

  WavyBoard board;
  testing::FakePageHost host;
  SaveDirectory saveDirectory;
  QTimer ytTimer, bitTimer;
  QWidget sheets;
  YtRecorderPage& yt =
      *new YtRecorderPage(host, board, saveDirectory, ytTimer, new QWidget(&sheets));
  BitRecorderPage& bit =
      *new BitRecorderPage(host, board, saveDirectory, bitTimer, new QWidget(&sheets));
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
