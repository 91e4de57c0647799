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

// Inputs that keep changing, so every segment is drawn: the digital inputs count up
// (input 0 toggles at every sample, input 7 every 128th), or with `allToggle` all eight
// toggle together at every sample, the most edges a bit recording can hold.
class WavyBoard : public Board {
 public:
  int ReadAnalog(int channel) override {
    return static_cast<int>(127 + 120 * std::sin(ms() / (channel == 1 ? 3000.0 : 1700.0)));
  }
  int ReadDigital() override {
    const int count = static_cast<int>(ms() / 800);
    if (allToggle) return count % 2 ? 0xFF : 0;
    return count & 0xFF;
  }
  void WriteDigital(uint8_t) override {}
  void WriteAnalog(uint8_t) override {}
  uint8_t LastDigitalOut() const override { return 0; }
  uint8_t LastDigitalIn() const override { return 0; }
  uint8_t LastAnalogOut() const override { return 0; }
  void StopwatchStart() override {}
  uint32_t StopwatchElapsed() const override { return 0; }
  Clock& clock() const override { return time; }

  mutable testing::FakeClock time;
  bool allToggle = false;

 private:
  uint64_t ms() const { return time.ms; }
};

// What a benchmark records: a Y-t run on "A und B-Eingang" (two curves), or bit samples
// of counting inputs, or of all eight inputs toggling together.
enum class Recording { kYtAandB, kBits, kBitsAllToggling };

// The Y-t and bit recorder tabs on the wavy board; ticks are driven by hand.
struct Bench {
  explicit Bench(Recording recording) : yt_(recording == Recording::kYtAandB) {
    board.allToggle = recording == Recording::kBitsAllToggling;
    yt.chart->resize(800, 500);
    bit.chart->resize(800, 500);
    yt.ytchannel->setCurrentIndex(2);
  }

  TimedRecorderPage& Page() { return yt_ ? static_cast<TimedRecorderPage&>(yt) : bit; }
  int Count() const {
    return static_cast<int>(yt_ ? yt.Recorder().Count() : bit.Recorder().Count());
  }
  // Starts a run on " 20 Minuten" and records `samples` of it.
  void Record(int samples) {
    Page().timeBase->setCurrentIndex(kTwentyMinutes);
    Page().chart->Paint();
    Page().StartStopClick();
    while (Count() < samples) Tick();
  }
  void Tick() {
    board.time.ms += 800;
    if (yt_)
      yt.YTtimerTimer();
    else
      bit.DDTimerTimer();
  }

  const bool yt_;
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

// A repaint of range(0) samples; 1500 fill a run.
void BM_Repaint(benchmark::State& state, Recording recording) {
  Bench bench(recording);
  bench.Record(static_cast<int>(state.range(0)));
  for (auto _ : state) bench.Page().chart->Paint();
}
void RepaintSizes(benchmark::internal::Benchmark* benchmark) {
  for (int samples : {100, 500, 1000, 1500}) benchmark->Arg(samples);
  benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_Repaint, YtAandB, Recording::kYtAandB)->Apply(RepaintSizes);
BENCHMARK_CAPTURE(BM_Repaint, Bits, Recording::kBits)->Apply(RepaintSizes);
BENCHMARK_CAPTURE(BM_Repaint, BitsAllToggling, Recording::kBitsAllToggling)->Apply(RepaintSizes);

// One sample tick with range(0) samples already recorded: must not grow with them.
// The iterations stay below the run's point limit.
void BM_Tick(benchmark::State& state, Recording recording) {
  Bench bench(recording);
  bench.Record(static_cast<int>(state.range(0)));
  for (auto _ : state) bench.Tick();
}
void TickSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10)->Arg(1400)->Iterations(90)->Repetitions(9)->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(BM_Tick, Yt, Recording::kYtAandB)->Apply(TickSizes);
BENCHMARK_CAPTURE(BM_Tick, Bits, Recording::kBits)->Apply(TickSizes);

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
