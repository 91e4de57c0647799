// The X-y recorder's tables and its fixed point buffer.
#include "recorders/xy_recorder.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tarvik
