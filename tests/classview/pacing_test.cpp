/*
 * Tests Pacing, which decides for each device and each batch what to send. It goes by the bytes
 * still unsent to that device and by whether the batch brings an update or a new view. A device
 * whose unsent bytes pass kMaxUnsentBytes gets nothing until it drains to zero, and then gets the
 * full picture. A device that stays behind for too many batches is dropped.
 */
#include "classview/pacing.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(Pacing, SendsWhatTheBatchBringsWhileTheDeviceKeepsUp) {
  Pacing pacing;
  EXPECT_EQ(pacing.Next(0, false, false), Send::kNothing);
  EXPECT_EQ(pacing.Next(0, true, false), Send::kUpdate);
  // Exactly kMaxUnsentBytes still counts as keeping up.
  EXPECT_EQ(pacing.Next(kMaxUnsentBytes, true, false), Send::kUpdate);
  EXPECT_EQ(pacing.Next(100, true, true), Send::kFull);
}

TEST(Pacing, ADeviceBehindSkipsUpdatesThenGetsTheWholePicture) {
  Pacing pacing;
  EXPECT_EQ(pacing.Next(kMaxUnsentBytes + 1, true, false), Send::kNothing);
  // Below the bound but not drained: still nothing, so the buffer only shrinks.
  EXPECT_EQ(pacing.Next(1000, true, false), Send::kNothing);
  EXPECT_EQ(pacing.Next(1, false, false), Send::kNothing);
  // Once drained to zero, the device gets one full picture in place of the updates it skipped.
  EXPECT_EQ(pacing.Next(0, false, false), Send::kFull);
  EXPECT_EQ(pacing.Next(0, true, false), Send::kUpdate);
}

TEST(Pacing, ADeviceThatStaysBehindIsDropped) {
  Pacing pacing;
  EXPECT_EQ(pacing.Next(kMaxUnsentBytes + 1, true, false), Send::kNothing);
  for (int i = 1; i < kMaxBehindBatches; ++i)
    ASSERT_EQ(pacing.Next(kMaxUnsentBytes + 1, true, false), Send::kNothing) << i;
  // After kMaxBehindBatches batches behind, the next call that finds the device not drained drops
  // it, even with nothing new to send.
  EXPECT_EQ(pacing.Next(10, false, false), Send::kDrop);
}

TEST(Pacing, CatchingUpResetsTheCountOfBatchesBehind) {
  Pacing pacing;
  for (int i = 0; i < kMaxBehindBatches - 1; ++i) pacing.Next(kMaxUnsentBytes + 1, true, false);
  EXPECT_EQ(pacing.Next(0, true, false), Send::kFull);
  for (int i = 0; i < kMaxBehindBatches; ++i)
    ASSERT_EQ(pacing.Next(kMaxUnsentBytes + 1, true, false), Send::kNothing) << i;
  EXPECT_EQ(pacing.Next(kMaxUnsentBytes + 1, true, false), Send::kDrop);
}

}  // namespace
}  // namespace tarvik
