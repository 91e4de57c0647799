// The host's serial exchanges through its device layer against two boards: a scripted
// peer that answers at once, which leaves only the host's own waits, and the emulated
// Uno running our board program in real time, which shows what a real board adds. Then
// the connect click against an instant, a silent and a freshly plugged board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "device/connection.h"
#include "device/device_layer.h"
#include "device/serial_port.h"
#include "tests/firmware/emulated_uno.h"
#include "tools/board_peer.h"

namespace {

using tarvik::DeviceLayer;
using tarvik::tools::BoardKind;
using tarvik::tools::BoardPeer;
using Clock = std::chrono::steady_clock;

// Single runs are timed by hand and their median reported as counter "median_us": on a
// busy machine a few late wake-ups pull the mean up, the median shows the usual cost.
class SingleRuns {
 public:
  template <typename Work>
  void Time(benchmark::State& state, Work work) {
    const auto start = Clock::now();
    work();
    seconds_.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    state.SetIterationTime(seconds_.back());
  }
  void ReportMedian(benchmark::State& state) {
    if (seconds_.empty()) return;
    const auto middle = seconds_.begin() + seconds_.size() / 2;
    std::nth_element(seconds_.begin(), middle, seconds_.end());
    state.counters["median_us"] = *middle * 1e6;
  }

 private:
  std::vector<double> seconds_;
};

using Reads = void (*)(DeviceLayer&);

// One poll of the I/O panel: inputs A and B, then the digital inputs.
void FullPoll(DeviceLayer& layer) {
  benchmark::DoNotOptimize(layer.ReadAnalog(1));
  benchmark::DoNotOptimize(layer.ReadAnalog(2));
  benchmark::DoNotOptimize(layer.ReadDigital());
}

// One tick of a recorder that follows inputs A and B.
void InputsAB(DeviceLayer& layer) {
  benchmark::DoNotOptimize(layer.ReadAnalog(1));
  benchmark::DoNotOptimize(layer.ReadAnalog(2));
}

// Times `reads` on a layer whose port leads to a board; the connect probe connects it.
void TimeReads(benchmark::State& state, DeviceLayer& layer, Reads reads) {
  if (layer.ProbeBoard() < 0) return state.SkipWithError("board did not answer");
  SingleRuns runs;
  for (auto _ : state) runs.Time(state, [&] { reads(layer); });
  runs.ReportMedian(state);
}

// The protocol's 5 ms reaction wait per read is the floor: 15 ms for a full poll.
void BM_InstantPeer(benchmark::State& state, Reads reads) {
  BoardPeer board(BoardKind::kArduinoFirmware);
  DeviceLayer layer(tarvik::SystemTime(), std::make_unique<tarvik::NoI2cBus>());
  layer.OpenPort(board.name(), 9600, 8, 1);
  TimeReads(state, layer, reads);
}

void BM_EmulatedUno(benchmark::State& state, Reads reads) {
  using tarvik::testing::Built;
  if (!Built(TARVIK_UNO_EMULATOR) || !Built(TARVIK_BOARD_HEX))
    return state.SkipWithError("emulator or board image not built");
  tarvik::testing::EmulatedUno uno({"--app", TARVIK_BOARD_HEX});
  DeviceLayer layer(tarvik::SystemTime(), std::make_unique<tarvik::NoI2cBus>(), "/dev/pts");
  layer.OpenPort(uno.PtyName(), 9600, 8, 1);
  tarvik::SystemTime().SleepMs(200);  // opening resets the board, as on a real Uno
  uno.Command("adc 0 2500");
  uno.Command("adc 1 1000");
  TimeReads(state, layer, reads);
}

// Every poll is timed on its own, in milliseconds.
void TimedOneByOne(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
}
BENCHMARK_CAPTURE(BM_InstantPeer, full_poll, FullPoll)->Apply(TimedOneByOne);
BENCHMARK_CAPTURE(BM_InstantPeer, inputs_a_b, InputsAB)->Apply(TimedOneByOne);
BENCHMARK_CAPTURE(BM_EmulatedUno, full_poll, FullPoll)->Apply(TimedOneByOne);
BENCHMARK_CAPTURE(BM_EmulatedUno, inputs_a_b, InputsAB)->Apply(TimedOneByOne);

// A clock that skips the fixed reaction wait, so only the wait for the byte is measured.
class NoWaitClock : public tarvik::SystemClock {
 public:
  void SleepMs(int) override {}
};

// ReceiveByte for a byte that is already waiting, without the 5 ms before it.
void BM_ReceiveByteAlreadyThere(benchmark::State& state) {
  BoardPeer board(BoardKind::kArduinoFirmware);
  NoWaitClock clock;
  tarvik::SerialPort port(clock);
  port.Open(board.name(), 9600, 8, 1);
  int answers = 0;
  SingleRuns runs;
  for (auto _ : state) {
    port.SendByte(BoardPeer::kDin);
    board.WaitForAnswers(++answers);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // let it reach the port
    runs.Time(state, [&] { benchmark::DoNotOptimize(port.ReceiveByte()); });
  }
  runs.ReportMedian(state);
}
BENCHMARK(BM_ReceiveByteAlreadyThere)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1000);

// ---- one click on "Seriell verbinden", from the click to the decision -----------------

class NoWindow : public tarvik::ConnectProgress {
 public:
  void ShowWaiting(const std::string&) override {}
  void Update() override {}
};

// Counts the clicks that connected, so a decision that went the wrong way shows.
void TimeClicks(benchmark::State& state, DeviceLayer& layer, const std::string& port,
                const std::function<void()>& beforeClick) {
  NoWindow window;
  SingleRuns runs;
  int connected = 0;
  for (auto _ : state) {
    beforeClick();
    runs.Time(state, [&] {
      connected +=
          tarvik::ConnectBoard(layer, port, tarvik::LineSettings::kFromSettingsFile, window)
              .connected;
    });
    layer.ClosePort();
  }
  runs.ReportMedian(state);
  state.counters["connected"] = connected;
}

// A board that answers at once: the three questions of the connect and identification.
// A silent board: asked until two seconds after the first open, then declared silent.
void BM_ConnectScriptedBoard(benchmark::State& state, BoardKind kind) {
  BoardPeer board(kind, 0);
  DeviceLayer layer(tarvik::SystemTime(), std::make_unique<tarvik::NoI2cBus>());
  TimeClicks(state, layer, board.name(), [] {});
}
BENCHMARK_CAPTURE(BM_ConnectScriptedBoard, instant, BoardKind::kArduinoFirmware)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_ConnectScriptedBoard, silent, BoardKind::kFallsSilent)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// A freshly plugged Uno: the open resets it, its bootloader keeps it silent, then our
// board program answers. Each click starts from such a reset. The emulator keeps real
// time only while it gets enough of the processor.
void BM_ConnectFreshUno(benchmark::State& state) {
  using tarvik::testing::Built;
  if (!Built(TARVIK_UNO_EMULATOR) || !Built(TARVIK_BOARD_HEX) || !Built(TARVIK_OPTIBOOT_HEX))
    return state.SkipWithError("emulator, board image or bootloader not built");
  tarvik::testing::EmulatedUno uno({"--boot", TARVIK_OPTIBOOT_HEX, "--app", TARVIK_BOARD_HEX});
  DeviceLayer layer(tarvik::SystemTime(), std::make_unique<tarvik::NoI2cBus>(), "/dev/pts");
  bool first = true;
  TimeClicks(state, layer, uno.PtyName(), [&] {
    if (!first) uno.Command("reset");  // the first open resets it by itself
    first = false;
  });
}
BENCHMARK(BM_ConnectFreshUno)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
