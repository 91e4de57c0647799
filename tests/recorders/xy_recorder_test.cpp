// The X-y recorder: its tables, its fixed point buffer, and the recorder that moves the
// cursor and records the pen's moves, on a scripted board with a recording plotter.
#include "recorders/xy_recorder.h"

#include <gtest/gtest.h>

#include "tests/device/scripted_board.h"
#include "tests/recorders/recording_plotter.h"

namespace tarvik {
namespace {

TEST(XyCombinationTest, CombinesTheInputsAndGivesTheirRanges) {
  const struct {
    int index, value;
    double min, max;
  } cases[] = {{0, 200, 0, 5},  {1, 50, 0, 5}, {2, 150, -5, 5}, {3, -150, -5, 5},
               {4, 250, 0, 10}, {5, 0, 0, 5},  {-1, 0, 0, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(XyCombination(c.index, 200, 50), c.value) << c.index;
    EXPECT_EQ(XyCombinationRange(c.index, 51.0).min, c.min) << c.index;
    EXPECT_EQ(XyCombinationRange(c.index, 51.0).max, c.max) << c.index;
  }
  EXPECT_NEAR(XyCombinationRange(0, 255 / 3.3).max, 3.3, 1e-12);
}

TEST(XyTickIntervalTest, FollowsTheListAndFallsBackToATenthOfASecond) {
  const int expected[] = {10, 100, 1000, 5000, 60000};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(XyTickIntervalMs(i), expected[i]);
  EXPECT_EQ(XyTickIntervalMs(-1), 100);
  EXPECT_EQ(XyTickIntervalMs(5), 100);
}

TEST(XyRecordingTest, CountsPointsUntilTheInkIsSpent) {
  XyRecording recording;
  XyRecording::Stored first = recording.Store({1, 2});
  EXPECT_EQ(first.previous, nullptr);
  EXPECT_FALSE(first.full);
  EXPECT_EQ(first.inkLeft, 8192);
  const XyRecording::Stored second = recording.Store({3, 4});
  ASSERT_NE(second.previous, nullptr);
  EXPECT_EQ(second.previous->X, 1);
  EXPECT_EQ(second.inkLeft, 8191);
  for (int i = 2; i < 8190; ++i) ASSERT_FALSE(recording.Store({i, i}).full);
  EXPECT_EQ(recording.Count(), 8190);
  EXPECT_EQ(recording.Points().back().X, 8189);
  const XyRecording::Stored last = recording.Store({-7, -7});
  EXPECT_TRUE(last.full);
  EXPECT_EQ(last.previous->X, 8189);
  EXPECT_EQ(recording.Count(), 8190);  // stored but not counted
  recording.Start();
  EXPECT_EQ(recording.Count(), 0);
  EXPECT_TRUE(recording.Points().empty());
}

constexpr double kPerVolt = 51.0;
using testing::DrawnLine;
using testing::DrawnPoint;
using Tick = XyRecorder::Tick;

// A recorder plotting input A (X) against input B (Y), the inputs set by the test.
class XyRecorderTest : public ::testing::Test {
 protected:
  XyRecorderTest() {
    board.analog = [this](int channel) { return channel == 1 ? a : b; };
  }
  Tick TickAt(int nextA, int nextB) {
    a = nextA;
    b = nextB;
    return recorder.Sample(0, 1, kPerVolt, plot, readout);
  }
  // Inputs that move at every tick.
  Tick MovingTick() { return TickAt(a + 1, b); }

  testing::ScriptedBoard board;
  XyRecorder recorder{board};
  testing::RecordingPlotter plot;
  XyReadout readout;
  int a = 0;
  int b = 0;
};

TEST_F(XyRecorderTest, TheCursorFollowsTheInputsByTwoXorDrawings) {
  EXPECT_EQ(TickAt(51, 102), Tick::Drawn);
  EXPECT_EQ(plot.points, (std::vector<DrawnPoint>{{1, 2}}));
  EXPECT_EQ(readout.voltsX, 1);
  EXPECT_EQ(readout.voltsY, 2);
  EXPECT_TRUE(recorder.CursorDrawn());
  TickAt(153, 102);  // the old marker out, the new one in
  EXPECT_EQ(plot.points, (std::vector<DrawnPoint>{{1, 2}, {1, 2}, {3, 2}}));
  EXPECT_EQ(plot.mode, PenMode::Copy);
  EXPECT_TRUE(plot.lines.empty());  // not recording
  EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(XyRecorderTest, ARecordingAddsAPointAndALineOnlyWhenThePenMoves) {
  TickAt(51, 51);
  recorder.Start();
  EXPECT_TRUE(recorder.Running());
  EXPECT_EQ(recorder.Ink(), 0);
  TickAt(51, 51);  // the cursor has not moved
  EXPECT_EQ(recorder.Count(), 0u);
  EXPECT_EQ(recorder.Ink(), 0);

  TickAt(102, 51);  // the first point: no line yet
  ASSERT_EQ(recorder.Count(), 1u);
  EXPECT_EQ(recorder.Points()[0].X, 102);
  EXPECT_EQ(recorder.Ink(), 8192);
  EXPECT_TRUE(plot.lines.empty());

  TickAt(153, 0);
  ASSERT_EQ(recorder.Count(), 2u);
  EXPECT_EQ(recorder.Ink(), 8191);
  EXPECT_EQ(plot.lines, (std::vector<DrawnLine>{{Plotter::Ink::Red, 2, 1, 3, 0, PenMode::Copy}}));
  EXPECT_EQ(plot.points.back(), (DrawnPoint{3, 0}));

  recorder.Stop();
  TickAt(0, 0);
  EXPECT_FALSE(recorder.Running());
  EXPECT_EQ(recorder.Count(), 2u);
  recorder.Start();  // a new recording starts empty
  EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(XyRecorderTest, CombinationsGiveThePositionInVolts) {
  a = 102;
  b = 51;
  recorder.Sample(3, 2, kPerVolt, plot, readout);  // (B-A) against (A-B)
  EXPECT_EQ(readout.voltsX, -1);
  EXPECT_EQ(readout.voltsY, 1);
  EXPECT_EQ(plot.points, (std::vector<DrawnPoint>{{-1, 1}}));
}

TEST_F(XyRecorderTest, TheLastInkIsStoredAndDrawnButNotCounted) {
  recorder.Start();
  for (int i = 0; i < 8190; ++i) ASSERT_EQ(MovingTick(), Tick::Drawn) << i;
  EXPECT_EQ(recorder.Count(), 8190u);
  EXPECT_EQ(recorder.Ink(), 3);
  const size_t lines = plot.lines.size();
  EXPECT_EQ(MovingTick(), Tick::RecordingEnded);
  EXPECT_FALSE(recorder.Running());
  EXPECT_EQ(plot.lines.size(), lines + 1);
  EXPECT_EQ(recorder.Count(), 8190u);
  EXPECT_EQ(recorder.Ink(), 3);
  EXPECT_EQ(MovingTick(), Tick::Drawn);  // the cursor goes on without recording
  EXPECT_EQ(plot.lines.size(), lines + 1);
}

TEST_F(XyRecorderTest, AFailedReadChangesNothing) {
  TickAt(51, 51);
  recorder.Start();
  for (int failing : {1, 2}) {
    board.analog = [failing](int channel) { return channel == failing ? -1 : 100; };
    EXPECT_EQ(recorder.Sample(0, 1, kPerVolt, plot, readout), Tick::Failed) << failing;
  }
  EXPECT_EQ(plot.points.size(), 1u);
  EXPECT_EQ(readout.voltsX, 1);
  EXPECT_EQ(recorder.Count(), 0u);
  EXPECT_TRUE(recorder.CursorDrawn());
}

// The repaint wipes the cursor: the next tick draws a new one without erasing and,
// even with steady inputs, records the position.
TEST_F(XyRecorderTest, RepaintDrawsAllPointsAtTheScaleAndForgetsTheCursor) {
  recorder.Start();
  TickAt(51, 0);
  TickAt(102, 51);
  TickAt(102, 102);
  testing::RecordingPlotter repaint;
  recorder.Repaint(25.5, repaint);
  EXPECT_EQ(repaint.lines, (std::vector<DrawnLine>{{Plotter::Ink::Red, 2, 0, 4, 2},
                                                   {Plotter::Ink::Red, 4, 2, 4, 4}}));
  EXPECT_FALSE(recorder.CursorDrawn());
  plot.points.clear();
  TickAt(102, 102);
  EXPECT_EQ(plot.points, (std::vector<DrawnPoint>{{2, 2}}));
  EXPECT_EQ(recorder.Count(), 4u);
}

}  // namespace
}  // namespace tarvik
