/*
 * Drives YtRecorder on a ScriptedBoard whose clock the fixture moves by hand, with a
 * RecordingPlotter catching each segment and a YtReadout refilled on every tick. The tests cover
 * Start's interval and file name, and the two ways a run ends: the point limit and the elapsed
 * duration. They also cover failed reads, the seven channel views and their repaint, and the
 * analog ramp of continuous mode. Every tick goes through TickAfter, so time moves only by the
 * step given.
 */
#include "recorders/yt_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/device/scripted_board.h"
#include "tests/recorders/recording_plotter.h"

namespace tarvik {
namespace {

using testing::DrawnLine;
using testing::RecordingPlotter;
using testing::ScriptedBoard;
using Ink = Plotter::Ink;
using Tick = YtRecorder::Tick;

constexpr int kOneSecond = 0;  // 50 points in 1000 ms
// Index 3 of the time-base table: 10000 ms and 500 points at 20 ms, so the short tests here never
// reach its end.
constexpr int kTenSeconds = 3;

class YtRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the zone so the time stamp in the file name does not depend on the host's zone.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // One tick after `stepMs` more milliseconds.
  Tick TickAfter(int stepMs, int channel = 0, bool continuous = false, int timeBase = kOneSecond) {
    board.time.ms += stepMs;
    // Reset so that a field left by an earlier tick cannot pass a check on this one.
    readout = {};
    return recorder.Sample(timeBase, channel, continuous, 51.0, plot, readout);
  }
  // Ticks every `stepMs` until the run ends; returns the number of ticks.
  int RunToEnd(int stepMs, int timeBase = kOneSecond) {
    // The first tick at step 0 counts as one; the ending tick is added on return.
    int ticks = 1;
    if (TickAfter(0, 0, false, timeBase) == Tick::RunEnded) return ticks;
    while (TickAfter(stepMs, 0, false, timeBase) != Tick::RunEnded) ++ticks;
    return ticks + 1;
  }

  ScriptedBoard board;
  YtRecorder recorder{board};
  RecordingPlotter plot;
  YtReadout readout;
};

TEST_F(YtRecorderTest, StartGivesIntervalAndFileName) {
  // Index 3 ticks every 20 ms and index 22 every 57600 ms; a continuous start adds day, month,
  // year, hours, minutes and seconds to "TY".
  EXPECT_EQ(recorder.Start(kTenSeconds, false), 20);
  EXPECT_EQ(recorder.File(), "TY.txt");
  board.time.wall = 1700000000;  // 14.11.2023 22:13:20 UTC
  EXPECT_EQ(recorder.Start(22, true), 57600);
  EXPECT_EQ(recorder.File(), "TY14112023221320.txt");
  EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(YtRecorderTest, StartAndStopSetTheRunStateAndTheSamplesStay) {
  EXPECT_FALSE(recorder.Running());
  recorder.Start(kTenSeconds, false);
  EXPECT_TRUE(recorder.Running());
  TickAfter(0);
  recorder.Stop();
  EXPECT_FALSE(recorder.Running());
  EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(YtRecorderTest, RunEndsAtPointLimitWithLastSampleUncounted) {
  recorder.Start(kOneSecond, false);
  // With 1 ms steps, ticks at 0 to 49 ms fill the 50 points and the 51st tick, at 50 ms, ends the
  // run, leaving 49 ms as the last stored time.
  EXPECT_EQ(RunToEnd(1), 51);
  EXPECT_EQ(recorder.Count(), 50u);
  EXPECT_EQ(recorder.Samples().back().t, 49);
}

TEST_F(YtRecorderTest, RunEndsWhenDurationHasElapsed) {
  recorder.Start(kOneSecond, false);
  EXPECT_EQ(RunToEnd(25), 41);  // samples at 0 .. 975 ms count, the one at 1000 ms ends it
  EXPECT_EQ(recorder.Count(), 40u);
  EXPECT_EQ(recorder.Samples().back().t, 975);
}

TEST_F(YtRecorderTest, TimeBaseChosenDuringRunDecidesTheEnd) {
  recorder.Start(kTenSeconds, false);
  TickAfter(0, 0, false, kTenSeconds);
  // After 2000 ms the ten-second base still counts, but the one-second base passed on the next
  // tick ends the run, so the time base of each tick decides.
  EXPECT_EQ(TickAfter(1000, 0, false, kTenSeconds), Tick::Counted);
  EXPECT_EQ(TickAfter(1000, 0, false, kOneSecond), Tick::RunEnded);
}

TEST_F(YtRecorderTest, FailedReadStoresNothingAndLeavesAGap) {
  // The second read of A fails, so only the first and third ticks store samples.
  board.a = {100, -1, 110};
  board.b = {50, 60};
  recorder.Start(kTenSeconds, false);
  EXPECT_EQ(TickAfter(0), Tick::Counted);
  EXPECT_EQ(TickAfter(20), Tick::Failed);
  EXPECT_EQ(TickAfter(20), Tick::Counted);
  ASSERT_EQ(recorder.Count(), 2u);
  EXPECT_EQ(recorder.Samples()[1].A, 110);
  EXPECT_EQ(recorder.Samples()[1].t, 40);
  // The one line joins 0 s to 0.04 s straight across the failed tick, at 100/51 and 110/51 V.
  EXPECT_EQ(plot.lines, (std::vector<DrawnLine>{{Ink::Red, 0, 100 / 51.0, 0.04, 110 / 51.0}}));
}

struct ChannelCase {
  int channel;
  std::vector<DrawnLine> lines;
  std::optional<double> voltsR;
};

class YtChannelTest : public YtRecorderTest, public ::testing::WithParamInterface<ChannelCase> {};

// Two samples A 255 -> 102, B 51 -> 153, 500 ms apart.
TEST_P(YtChannelTest, NewSegmentIsDrawnInTheChosenView) {
  const ChannelCase& c = GetParam();
  board.a = {255, 102};
  board.b = {51, 153};
  recorder.Start(kTenSeconds, false);
  TickAfter(0, c.channel);
  EXPECT_TRUE(plot.lines.empty());
  TickAfter(500, c.channel);
  EXPECT_EQ(plot.lines, c.lines);
  EXPECT_EQ(readout.voltsR, c.voltsR);
  EXPECT_DOUBLE_EQ(readout.voltsA, 2.0);
  EXPECT_DOUBLE_EQ(readout.voltsB, 3.0);

  RecordingPlotter repaint;  // a repaint draws the same
  recorder.Repaint(c.channel, 51.0, repaint);
  EXPECT_EQ(repaint.lines, c.lines);
}

// A goes from 5 V to 2 V and B from 1 V to 3 V. View 3 gives 5 − 1 = 4, then 2 − 3 = −1, and view
// 4 gives the negatives. View 5 gives the sums 6 and 5, and view 6 gives the products 5 and 6.
// Views 1 and 2 draw B in the highlight ink, and view 1 leaves voltsR empty.
INSTANTIATE_TEST_SUITE_P(
    Views, YtChannelTest,
    ::testing::Values(ChannelCase{0, {{Ink::Red, 0, 5, 0.5, 2}}, 2.0},
                      ChannelCase{1, {{Ink::Highlight, 0, 1, 0.5, 3}}, std::nullopt},
                      ChannelCase{
                          2, {{Ink::Highlight, 0, 1, 0.5, 3}, {Ink::Red, 0, 5, 0.5, 2}}, 2.0},
                      ChannelCase{3, {{Ink::Red, 0, 4, 0.5, -1}}, -1.0},
                      ChannelCase{4, {{Ink::Red, 0, -4, 0.5, 1}}, 1.0},
                      ChannelCase{5, {{Ink::Red, 0, 6, 0.5, 5}}, 5.0},
                      ChannelCase{6, {{Ink::Red, 0, 5, 0.5, 6}}, 6.0}));

TEST(YtChannels, ProductOfFullScaleInputsIsTwentyFiveVoltsSquared) {
  // Each full-scale input is 255 / 51 = 5 V, and 5 × 5 = 25 once the product is divided by the
  // scale.
  EXPECT_DOUBLE_EQ(YtCombination(6, 255, 255, 51.0) / 51.0, 25.0);
  EXPECT_STREQ(YtChannels[6].captionY, "V²");
  EXPECT_EQ(YtChannels[6].power, 2);
  EXPECT_EQ(SpanOf(YtChannels[3].curve).low, -1);
  EXPECT_EQ(SpanOf(YtChannels[5].curve).high, 2);
}

TEST_F(YtRecorderTest, ChangedViewRedrawsAllStoredSamplesAtTheNewScale) {
  board.a = {10, 20, 30};
  board.b = {40, 50, 60};
  recorder.Start(kTenSeconds, false);
  for (int i = 0; i < 3; ++i) TickAfter(i == 0 ? 0 : 20);
  RecordingPlotter repaint;
  // View 3 at 25.5 per volt: A − B is −30 for every sample (10 − 40, 20 − 50, 30 − 60), so both
  // segments are flat at −30/25.5.
  recorder.Repaint(3, 25.5, repaint);
  EXPECT_EQ(repaint.lines,
            (std::vector<DrawnLine>{{Ink::Red, 0, -30 / 25.5, 0.02, -30 / 25.5},
                                    {Ink::Red, 0.02, -30 / 25.5, 0.04, -30 / 25.5}}));
}

// Continuous mode on input A: the analog output follows elapsed × 255 / duration, an
// exact half going to the even number.
TEST_F(YtRecorderTest, ContinuousRunOnInputADrivesTheRampFromTheSecondSample) {
  recorder.Start(kOneSecond, true);
  TickAfter(0, 0, true);
  EXPECT_TRUE(board.analogOut.empty());
  // The elapsed times are 100, 300, 500 and 1000 ms of the 1000 ms duration.
  for (int step : {100, 200, 200, 500}) TickAfter(step, 0, true);
  // 25.5 -> 26, 76.5 -> 76, 127.5 -> 128, then 255 on the run's last sample.
  EXPECT_EQ(board.analogOut, (std::vector<int>{26, 76, 128, 255}));
}

TEST_F(YtRecorderTest, RampNeedsContinuousModeAndInputA) {
  recorder.Start(kOneSecond, true);
  // Input A is not the chosen view here, so no ramp is written.
  TickAfter(0, 2, true);
  TickAfter(100, 2, true);
  // Restarting without continuous mode, on input A, also writes nothing.
  recorder.Start(kOneSecond, false);
  TickAfter(0, 0, false);
  TickAfter(100, 0, false);
  EXPECT_TRUE(board.analogOut.empty());
}

TEST_F(YtRecorderTest, ContinuousRestartBeginsANewFileAndAnEmptyRun) {
  board.time.wall = 1700000000;
  recorder.Start(kOneSecond, true);
  RunToEnd(20);
  EXPECT_EQ(recorder.Count(), 50u);
  // One second later, so the new file name differs from the first.
  board.time.wall += 1;
  recorder.Start(kOneSecond, true);
  EXPECT_EQ(recorder.File(), "TY14112023221321.txt");
  EXPECT_EQ(recorder.Count(), 0u);
  TickAfter(20);
  // The sample times start again at 0 although board.time.ms has kept growing.
  EXPECT_EQ(recorder.Samples().front().t, 0);  // the stopwatch starts again
}

}  // namespace
}  // namespace tarvik
