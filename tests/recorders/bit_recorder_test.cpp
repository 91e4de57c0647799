/*
 * Tests BitRecorder on a ScriptedBoard whose digital reads follow a script, while TickAfter moves
 * the board's clock before each Sample and a RecordingPlotter collects the lines drawn. Each of
 * the eight input bits is drawn as a level line at height i, raised by 0.5 while the bit is set; a
 * change of a bit adds a vertical edge at the time of the sample.
 */
#include "recorders/bit_recorder.h"

#include <gtest/gtest.h>

#include "tests/device/scripted_board.h"
#include "tests/recorders/recording_plotter.h"

namespace tarvik {
namespace {

using testing::DrawnLine;
using testing::RecordingPlotter;
using testing::ScriptedBoard;
using Ink = Plotter::Ink;
using Tick = BitRecorder::Tick;

// Index 3 of the time base list, a ten-second run.
constexpr int kTenSeconds = 3;

class BitRecorderTest : public ::testing::Test {
 protected:
  // Advances the scripted clock by stepMs, then takes one sample at the given time base.
  Tick TickAfter(int stepMs, int timeBase = kTenSeconds) {
    board.time.ms += stepMs;
    return recorder.Sample(timeBase, plot);
  }

  ScriptedBoard board;
  BitRecorder recorder{board};
  RecordingPlotter plot;
};

TEST_F(BitRecorderTest, UnchangedInputsDrawEightLevelsAndNoEdges) {
  board.digital = {0b10100101};
  recorder.Start(kTenSeconds, false);
  TickAfter(0);
  TickAfter(20);
  ASSERT_EQ(plot.lines.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    // For example, bit 0 of 0b10100101 is set, so trace 0 lies at 0.5; bit 1 is clear, so trace 1
    // lies at 1.
    const double level = i + ((0b10100101 >> i) & 1) * 0.5;
    EXPECT_EQ(plot.lines[i], (DrawnLine{Ink::Red, 0, level, 0.02, level}));
  }
}

TEST_F(BitRecorderTest, RisingInputThreeHoldsItsLevelThenDrawsTheEdge) {
  board.digital = {0, 8};
  recorder.Start(kTenSeconds, false);
  TickAfter(0);
  TickAfter(40);
  // Eight level lines plus one edge, for bit 3 going from 0 to 8.
  ASSERT_EQ(plot.lines.size(), 9u);
  EXPECT_EQ(plot.lines[3], (DrawnLine{Ink::Red, 0, 3, 0.04, 3}));
  // The edge at 0.04 s joins 3.5 and 3.
  EXPECT_EQ(plot.lines[4], (DrawnLine{Ink::Red, 0.04, 3.5, 0.04, 3}));
}

TEST_F(BitRecorderTest, EndsAtPointLimitOrTimeAndRepaintsCountedSamples) {
  board.digital = {1, 0, 1, 0};
  recorder.Start(kTenSeconds, false);
  EXPECT_EQ(TickAfter(0), Tick::Counted);
  EXPECT_EQ(TickAfter(5000), Tick::Counted);
  EXPECT_EQ(TickAfter(4999), Tick::Counted);
  // 5000 + 4999 + 1 = 10000 ms reaches the ten-second end; that tick stores nothing, so 3 samples
  // remain.
  EXPECT_EQ(TickAfter(1), Tick::RunEnded);  // 10 s elapsed
  EXPECT_EQ(recorder.Count(), 3u);
  RecordingPlotter repaint;
  recorder.Repaint(repaint);
  // One trace per input. Input 0 changes at both samples: two lines and two edges,
  // each edge from the old level to the new; the other seven keep their level and
  // take one line each.
  EXPECT_EQ(repaint.traces, 8);
  EXPECT_EQ(repaint.lines.size(), 4u + 7u);
  EXPECT_EQ(repaint.lines[0], (DrawnLine{Ink::Red, 0, 0.5, 5, 0.5}));
  EXPECT_EQ(repaint.lines[1], (DrawnLine{Ink::Red, 5, 0.5, 5, 0}));
  EXPECT_EQ(repaint.lines[3], (DrawnLine{Ink::Red, 9.999, 0, 9.999, 0.5}));
  EXPECT_EQ(repaint.lines[4], (DrawnLine{Ink::Red, 0, 1, 9.999, 1}));

  recorder.Start(0, false);  // 50 points
  int ticks = 1;
  // The first sample of the new run; the loop then counts the ticks up to the one that ends it.
  TickAfter(0, 0);
  while (TickAfter(1, 0) != Tick::RunEnded) ++ticks;
  EXPECT_EQ(ticks, 50);
  EXPECT_EQ(recorder.Count(), 50u);
}

TEST_F(BitRecorderTest, FailedReadStoresNothing) {
  board.digital = {3, -1, 5};
  recorder.Start(kTenSeconds, true);
  TickAfter(0);
  EXPECT_EQ(TickAfter(20), Tick::Failed);
  TickAfter(20);
  ASSERT_EQ(recorder.Count(), 2u);
  EXPECT_EQ(recorder.Samples()[1].v, 5);
  EXPECT_EQ(recorder.Samples()[1].t, 40);
  // Starting with true gives a file name of "DD", 14 characters and ".txt".
  EXPECT_EQ(recorder.File().size(), std::string("DD01011970000000.txt").size());
  EXPECT_EQ(recorder.File().substr(0, 2), "DD");
}

}  // namespace
}  // namespace tarvik
