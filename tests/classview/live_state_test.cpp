/*
 * Tests LiveState, which turns each poll of the measured values and a RecordingFeed into a Change
 * (none, update or new view). It keeps two messages: a full JSON picture for a device that joins
 * now, and an update that carries only what changed since the previous poll. A hand-grown
 * Recording acts as the feed's source. Between polls a test can add points, stop the run, bump the
 * run number or change the chart kind, then check which Change and which message result.
 */
#include "classview/live_state.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A recording the test grows by hand.
struct Recording {
  ChartKind kind = ChartKind::kYt;
  bool running = true;
  uint64_t run = 1;
  std::vector<RecordedPoint> points;

  // Feed captures this, so the feed's callback reads from this Recording and must not outlive it.
  // The count is the vector's size at the call, so points pushed later only count once a new Feed
  // is taken.
  RecordingFeed Feed() {
    return {kind, running, run, points.size(),
            [this](size_t first, std::vector<RecordedPoint>& out) {
              // Appends the points from index first onward, so a caller that already holds some
              // points gets only the rest; the cast gives the iterator a signed offset.
              out.insert(out.end(), points.begin() + long(first), points.end());
            }};
  }
};

LiveValues Values(double a, uint8_t in = 0) {
  LiveValues v;
  v.a = a;
  v.b = 1.5;
  v.in = in;
  // 0x81 shows up in the JSON as "out":129.
  v.out = 0x81;
  return v;
}

TEST(LiveState, TheFirstPollIsAFullPicture) {
  LiveState state;
  Recording rec;
  rec.points = {{0, 1, 2}, {0.02, 1.25, 2.5}};
  // The first poll has nothing to compare against, so it is always a new view. The full message
  // prints every number with three decimals, so 1.5 becomes 1.500.
  EXPECT_EQ(state.Poll(Values(2.345, 5), rec.Feed()), Change::kNewView);
  EXPECT_EQ(
      state.FullMessage(),
      "{\"type\":\"full\",\"values\":{\"a\":2.345,\"b\":1.500,\"unitA\":\"V\",\"unitB\":\"V\","
      "\"in\":5,\"out\":129},"
      "\"recording\":{\"kind\":\"yt\",\"running\":true,"
      "\"points\":[[0.000,1.000,2.000],[0.020,1.250,2.500]]}}");
}

TEST(LiveState, UpdatesCarryOnlyTheNewPointsAndNothingWhenNothingChanged) {
  LiveState state;
  Recording rec;
  rec.points = {{0, 1, 2}};
  state.Poll(Values(1), rec.Feed());
  // The same values and the same point count give kNone, and nothing needs sending.
  EXPECT_EQ(state.Poll(Values(1), rec.Feed()), Change::kNone);
  rec.points.push_back({0.1, 3, 4});
  rec.points.push_back({0.2, 5, 6});
  ASSERT_EQ(state.Poll(Values(1), rec.Feed()), Change::kUpdate);
  EXPECT_EQ(state.UpdateMessage(),
            "{\"type\":\"update\",\"values\":{\"a\":1.000,\"b\":1.500,\"unitA\":\"V\","
            "\"unitB\":\"V\",\"in\":0,"
            "\"out\":129},\"running\":true,\"points\":[[0.100,3.000,4.000],[0.200,5.000,6.000]]}");
  EXPECT_EQ(state.Poll(Values(1), rec.Feed()), Change::kNone);
  // Only the input byte changed, from 0 to 0x80. That is still an update, shown as 128, with an
  // empty points array because no point was added.
  ASSERT_EQ(state.Poll(Values(1, 0x80), rec.Feed()), Change::kUpdate);
  EXPECT_NE(state.UpdateMessage().find("\"in\":128"), std::string::npos);
  EXPECT_NE(state.UpdateMessage().find("\"points\":[]"), std::string::npos);
  // The full picture has all of it, for a device that comes now.
  EXPECT_NE(state.FullMessage().find("[0.000,1.000,2.000],[0.100,3.000,4.000],[0.200"),
            std::string::npos);
}

TEST(LiveState, AStoppedRunIsAnUpdateAndStaysAsTheLastRecording) {
  LiveState state;
  Recording rec;
  rec.points = {{0, 1, 2}};
  state.Poll(Values(1), rec.Feed());
  rec.running = false;
  ASSERT_EQ(state.Poll(Values(1), rec.Feed()), Change::kUpdate);
  EXPECT_NE(state.UpdateMessage().find("\"running\":false"), std::string::npos);
  EXPECT_NE(state.FullMessage().find("\"running\":false,\"points\":[[0.000"), std::string::npos);
}

TEST(LiveState, ANewRunOrAnotherRecorderIsANewView) {
  LiveState state;
  Recording rec;
  rec.points = {{0, 1, 2}, {1, 1, 2}};
  state.Poll(Values(1), rec.Feed());
  // A new run that already has more points than the last: still a new view.
  ++rec.run;
  rec.points = {{0, 4, 4}, {1, 4, 4}, {2, 4, 4}};
  // The run number decides before the count: three points against two known would look like
  // growth, but a changed run makes it a new view.
  ASSERT_EQ(state.Poll(Values(1), rec.Feed()), Change::kNewView);
  EXPECT_NE(state.FullMessage().find("\"points\":[[0.000,4.000,4.000],[1.000"), std::string::npos);
  // Fewer points than known: the recording was started afresh.
  rec.points.resize(1);
  // Here one point stands against three known.
  EXPECT_EQ(state.Poll(Values(1), rec.Feed()), Change::kNewView);
  rec.kind = ChartKind::kBit;
  ASSERT_EQ(state.Poll(Values(1), rec.Feed()), Change::kNewView);
  EXPECT_NE(state.FullMessage().find("\"kind\":\"bit\""), std::string::npos);
}

TEST(LiveState, NoRecordingAtAll) {
  LiveState state;
  Recording rec;
  // With kind none and run 0 there is no recording. The first poll is therefore an update for the
  // values alone, and the full picture carries an empty points list.
  rec.kind = ChartKind::kNone;
  rec.running = false;
  rec.run = 0;
  EXPECT_EQ(state.Poll(Values(1), rec.Feed()), Change::kUpdate);  // the values are news
  EXPECT_NE(state.FullMessage().find("\"kind\":\"none\",\"running\":false,\"points\":[]"),
            std::string::npos);
}

TEST(LiveState, NumbersStayValidJson) {
  LiveState state;
  Recording rec;
  // NaN, 1e300 and infinity all come out as 0.000, and -0.0004 rounds to -0.000, so the message
  // stays valid JSON.
  rec.points = {{std::numeric_limits<double>::quiet_NaN(), 1e300, -0.0004}};
  LiveValues v = Values(std::numeric_limits<double>::infinity());
  // A quote and a backslash in a unit must come out escaped.
  v.unitB = "\"x\\";
  state.Poll(v, rec.Feed());
  const std::string full = state.FullMessage();
  EXPECT_NE(full.find("\"a\":0.000"), std::string::npos) << full;
  EXPECT_NE(full.find("\"unitB\":\"\\\"x\\\\\""), std::string::npos) << full;
  EXPECT_NE(full.find("[0.000,0.000,-0.000]"), std::string::npos) << full;
}

}  // namespace
}  // namespace tarvik
