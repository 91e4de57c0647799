#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QTimer>

#include "bench/bench_window.h"
#include "device/device_layer.h"
#include "tests/device/fake_clock.h"
#include "ui/analog_meter.h"
#include "ui/io_panel.h"
#include "ui/main_window.h"

using namespace tarvik;

// A meter of range(0) x range(1) pixels; 201 x 133 is its size in the window.
static void BM_MeterPaint(benchmark::State& state) {
  TAnal meter;
  meter.resize(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) meter.Paint();
}
BENCHMARK(BM_MeterPaint)
    ->Args({201, 133})
    ->Args({402, 266})
    ->Args({804, 532})
    ->Unit(benchmark::kMicrosecond);

// One polling tick on the simulation, three meters repainted and the lamps updated.
static void BM_PollingTick(benchmark::State& state) {
  BenchWindow window;
  TForm1& form = window.form;
  form.Timer2->stop();
  form.TimerCOM->stop();
  int slider = 0;
  for (auto _ : state) {
    form.ioPanel->Timer2Timer();
    state.PauseTiming();
    window.devices.WriteAnalog(static_cast<uint8_t>(++slider));  // the third meter moves too
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PollingTick)->Unit(benchmark::kMicrosecond);

// A polling tick as the pupils see it with "Simulation x10" ticked: the clock moves 50 ms
// a tick, so both input meters move at nearly every tick and the lamps follow input A.
static void BM_PollingTickMovingInputs(benchmark::State& state) {
  testing::FakeClock clock;
  DeviceLayer devices{clock, MakeHostI2cBus()};
  TForm1 form{devices, QStringList{}};
  form.Timer2->stop();
  form.TimerCOM->stop();
  form.ioPanel->CheckBoxX10->setChecked(true);
  for (auto _ : state) {
    clock.ms += 50;
    form.ioPanel->Timer2Timer();
  }
}
BENCHMARK(BM_PollingTickMovingInputs)->Unit(benchmark::kMicrosecond);

static void BM_WindowToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    BenchWindow window;
    window.form.show();
    QImage frame = window.form.grab().toImage();
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_WindowToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
