// Sample ticks of a run never allocate: the buffers are reserved once at start-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "recorders/bit_recorder.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_recorder.h"
#include "tests/device/scripted_board.h"

namespace {

// Counting is switched on only around the ticks, so setup and test framework allocations are not
// counted.
bool countAllocations = false;
int allocations = 0;

}  // namespace

// Replacing the global operator new counts every allocation in the binary. A zero size asks malloc
// for one byte so that a usable pointer comes back.
void* operator new(std::size_t size) {
  if (countAllocations) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace tarvik {
namespace {

// The plotter draws nothing but counts lines; a trace of n points counts n - 1.
class NullPlotter : public Plotter {
 public:
  void SetInk(Ink) override {}
  void Line(double, double, double, double) override { ++lines; }
  void Trace(std::span<const PlotPoint> points) override { lines += int(points.size()) - 1; }
  void Point(double, double) override {}
  void SetPenMode(PenMode) override {}
  int lines = 0;
};

TEST(NoAllocation, SampleTicksOfAFullRunAllocateNothing) {
  testing::ScriptedBoard board;
  // time.ms / 57600 rises by one each tick, so every channel's value changes on every tick, modulo
  // 256.
  board.analog = [&board](int channel) {  // moving: every tick draws and stores
    return static_cast<int>(board.time.ms / 57600 * channel % 256);
  };
  board.digital = {1, 2, 3, 255};
  YtRecorder yt(board);
  BitRecorder bit(board);
  XyRecorder xy(board);
  NullPlotter plot;
  yt.Start(22, true);
  bit.Start(22, true);
  xy.Start();
  YtReadout readout;
  XyReadout xyReadout;

  countAllocations = true;
  // The repaints run inside the counting window too. After 1600 ticks the Y-t recorder reports
  // 1500 samples, while the X-Y recorder reports all 1600.
  for (int i = 0; i < 1600; ++i) {
    board.time.ms += 57600;
    yt.Sample(22, 2, true, 51.0, plot, readout);
    bit.Sample(22, plot);
    xy.Sample(0, 1, 51.0, plot, xyReadout);
  }
  yt.Repaint(2, 51.0, plot);
  bit.Repaint(plot);
  xy.Repaint(51.0, plot);
  countAllocations = false;

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(yt.Count(), 1500u);
  EXPECT_EQ(xy.Count(), 1600u);
  // A positive line count shows the ticks really drew.
  EXPECT_GT(plot.lines, 0);
}

}  // namespace
}  // namespace tarvik
