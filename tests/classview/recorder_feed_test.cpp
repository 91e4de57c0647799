/*
 * Tests RecorderFeed, which fills LiveValues and a RecordingFeed for the class view. Without a
 * recording it reads the board's analog and digital inputs itself. With one it takes the values
 * and points from the recorder, so the board is not read a second time. A calibration lookup, when
 * given, turns an input's volts into its quantity and unit.
 */
#include "classview/recorder_feed.h"

#include <gtest/gtest.h>

#include "tests/device/scripted_board.h"
#include "tests/recorders/recording_plotter.h"

namespace tarvik {
namespace {

using testing::RecordingPlotter;
using testing::ScriptedBoard;

constexpr int kTenSeconds = 3;

class RecorderFeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counts every analog read, so a test can tell whether the feed itself read the board; channel
    // 1 gives 51 and any other channel 102.
    board.analog = [this](int channel) {
      ++analogReads;
      return channel == 1 ? 51 : 102;  // 1 V and 2 V
    };
    board.digital = {0x05};
  }

  void Poll() {
    // Both are cleared before each poll, so every check sees only what this poll wrote.
    values = {};
    recording = {};
    feed.Poll(values, recording);
  }

  std::vector<RecordedPoint> Points() {
    std::vector<RecordedPoint> out;
    recording.pointsFrom(0, out);
    return out;
  }

  void SampleYt() {
    YtReadout readout;
    yt.Sample(kTenSeconds, 2, false, 51.0, plot, readout);
    // Advancing the clock 20 ms per sample makes the second point's x equal to 0.02 s.
    board.time.ms += 20;
  }

  ScriptedBoard board;
  int analogReads = 0;
  // The recorders are declared before feed, which is built from them; members are initialized in
  // declaration order.
  YtRecorder yt{board};
  XyRecorder xy{board};
  BitRecorder bit{board};
  RecordingPlotter plot;
  RecorderFeed feed{board, {yt, xy, bit}, [] { return 51.0; }};
  LiveValues values;
  RecordingFeed recording;
};

TEST_F(RecorderFeedTest, WithoutARecordingItReadsTheBoardItself) {
  board.WriteDigital(0x81);
  Poll();
  // The raw 51 and 102 read as 1.0 and 2.0 with the 51.0 the feed is given.
  EXPECT_DOUBLE_EQ(values.a, 1.0);
  EXPECT_DOUBLE_EQ(values.b, 2.0);
  EXPECT_EQ(values.in, 0x05);
  EXPECT_EQ(values.out, 0x81);
  EXPECT_EQ(recording.kind, ChartKind::kNone);
  EXPECT_EQ(analogReads, 2);
}

TEST_F(RecorderFeedTest, ACalibratedInputIsShownInItsQuantity) {
  // The line through (0.5 V, 0) and (2.5 V, 100) rises 50 per volt, so 1 V gives (1 − 0.5) × 50 =
  // 25.
  std::optional<analysis::Calibration> ofA =
      analysis::Calibration{{0.5, 0}, {2.5, 100}, {"Temperatur", "°C"}};
  RecorderFeed calibrated{
      board,
      {yt, xy, bit},
      [] { return 51.0; },
      [&](std::string_view input) { return input == "A" ? ofA : std::nullopt; }};
  calibrated.Poll(values, recording);
  EXPECT_DOUBLE_EQ(values.a, 25);  // 1 V
  EXPECT_EQ(values.unitA, "°C");
  EXPECT_DOUBLE_EQ(values.b, 2.0);
  EXPECT_EQ(values.unitB, "V");
  ofA->second.volts = 0.5;  // no line through two equal voltages: volts again
  calibrated.Poll(values, recording);
  EXPECT_DOUBLE_EQ(values.a, 1.0);
  EXPECT_EQ(values.unitA, "V");
}

TEST_F(RecorderFeedTest, ARunningRecordingIsShownInVoltsAndSecondsWithoutExtraReads) {
  yt.Start(kTenSeconds, false);
  SampleYt();
  SampleYt();
  const int readsByTheRecorder = analogReads;
  Poll();
  EXPECT_EQ(analogReads, readsByTheRecorder);  // the class view added none
  EXPECT_EQ(recording.kind, ChartKind::kYt);
  EXPECT_TRUE(recording.running);
  ASSERT_EQ(recording.count, 2u);
  const auto points = Points();
  EXPECT_DOUBLE_EQ(points[1].x, 0.02);
  EXPECT_DOUBLE_EQ(points[1].y1, 1.0);
  EXPECT_DOUBLE_EQ(points[1].y2, 2.0);
  EXPECT_DOUBLE_EQ(values.a, 1.0);  // from the last sample
  EXPECT_DOUBLE_EQ(values.b, 2.0);
}

TEST_F(RecorderFeedTest, AStoppedRunStaysShownAndANewRunIsANewRecording) {
  yt.Start(kTenSeconds, false);
  SampleYt();
  Poll();
  // The run number marks the run: stopping keeps it, and a new Start changes it.
  const uint64_t firstRun = recording.run;
  yt.Stop();
  Poll();
  EXPECT_EQ(recording.kind, ChartKind::kYt);
  EXPECT_FALSE(recording.running);
  EXPECT_EQ(recording.count, 1u);
  EXPECT_EQ(recording.run, firstRun);
  yt.Start(kTenSeconds, false);
  Poll();
  EXPECT_NE(recording.run, firstRun);
  bit.Start(kTenSeconds, false);
  bit.Sample(kTenSeconds, plot);
  Poll();
  EXPECT_EQ(recording.kind, ChartKind::kBit);
  ASSERT_EQ(recording.count, 1u);
  // The bit recording's y1 is the input byte, 0x05 on this board.
  EXPECT_DOUBLE_EQ(Points()[0].y1, 0x05);
  EXPECT_EQ(values.in, 0x05);
}

}  // namespace
}  // namespace tarvik
