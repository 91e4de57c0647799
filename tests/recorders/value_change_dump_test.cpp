/*
 * Checks BitRecordingVcd: the header declares eight one-bit wires with a millisecond timescale,
 * and the body dumps the first sample in full, then only the bits that change.
 */
#include "recorders/value_change_dump.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

std::string Body(const std::string& dump) {
  // 21 is the length of the marker, so the body starts right after it.
  return dump.substr(dump.find("$enddefinitions $end\n") + 21);
}

TEST(ValueChangeDump, DeclaresEightWiresInMilliseconds) {
  const std::string dump = BitRecordingVcd({});
  EXPECT_NE(dump.find("$timescale 1 ms $end\n"), std::string::npos);
  EXPECT_NE(dump.find("$scope module tarvik $end\n"), std::string::npos);
  EXPECT_NE(dump.find("$var wire 1 a E0 $end\n"), std::string::npos);
  EXPECT_NE(dump.find("$var wire 1 h E7 $end\n"), std::string::npos);
  EXPECT_EQ(Body(dump), "");
}

TEST(ValueChangeDump, FirstSampleInFullThenOnlyTheChanges) {
  const BitSample samples[] = {{0x01, 0}, {0x01, 20}, {0x03, 40}, {0x02, 60}, {0x02, 80}};
  // The 20 ms sample changes nothing and gets no stamp, but the unchanged 80 ms sample still gets
  // "#80".
  EXPECT_EQ(Body(BitRecordingVcd(samples)),
            "#0\n$dumpvars\n1a\n0b\n0c\n0d\n0e\n0f\n0g\n0h\n$end\n"
            "#40\n1b\n"
            "#60\n0a\n"
            "#80\n");
}

// Two samples in the same millisecond: one time stamp, the later levels win.
TEST(ValueChangeDump, SamplesInTheSameMillisecondShareOneTimeStamp) {
  const BitSample samples[] = {{0x00, 0}, {0x01, 10}, {0x03, 10}};
  EXPECT_EQ(Body(BitRecordingVcd(samples)),
            "#0\n$dumpvars\n0a\n0b\n0c\n0d\n0e\n0f\n0g\n0h\n$end\n"
            "#10\n1a\n1b\n");
}

}  // namespace
}  // namespace tarvik
