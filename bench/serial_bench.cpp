#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "device/device_layer.h"
#include "device/serial_port.h"
#include "tools/board_peer.h"

namespace {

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

// One poll of the I/O panel (inputs A and B, then the digital inputs) against a board
// that answers at once: the protocol's 5 ms reaction wait makes at least 15 ms.
void BM_FullPollOfABoard(benchmark::State& state) {
  BoardPeer board(BoardKind::kArduinoFirmware);
  tarvik::DeviceLayer layer(tarvik::SystemTime(), std::make_unique<tarvik::NoI2cBus>());
  layer.OpenPort(board.name(), 9600, 8, 1);
  if (layer.ReadDigital() < 0) state.SkipWithError("board did not answer");
  SingleRuns runs;
  for (auto _ : state) {
    runs.Time(state, [&] {
      benchmark::DoNotOptimize(layer.ReadAnalog(1));
      benchmark::DoNotOptimize(layer.ReadAnalog(2));
      benchmark::DoNotOptimize(layer.ReadDigital());
    });
  }
  runs.ReportMedian(state);
}
BENCHMARK(BM_FullPollOfABoard)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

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

}  // namespace

BENCHMARK_MAIN();
