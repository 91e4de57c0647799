#include "classview/qr_code.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The finder pattern every reader looks for: a dark 7×7 ring, a light ring, a dark 3×3.
bool FinderAt(const QrCode& code, int left, int top) {
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
      if (code.Dark(left + x, top + y) != (ring != 2)) return false;
    }
  return true;
}

TEST(EncodeQr, AClassAddressFitsASmallCodeWithItsThreeFinders) {
  const QrCode code = EncodeQr("http://192.168.100.200:8080/Zm9vYmFyYmF6cXV4cXV1eA/");
  // Version 3 or 4 (29 or 33 modules): coarse enough to scan across a classroom.
  EXPECT_GE(code.size, 29);
  EXPECT_LE(code.size, 33);
  ASSERT_EQ(code.dark.size(), size_t(code.size * code.size));
  EXPECT_TRUE(FinderAt(code, 0, 0));
  EXPECT_TRUE(FinderAt(code, code.size - 7, 0));
  EXPECT_TRUE(FinderAt(code, 0, code.size - 7));
  EXPECT_FALSE(FinderAt(code, code.size - 7, code.size - 7));
}

TEST(EncodeQr, DifferentKeysGiveDifferentCodes) {
  EXPECT_NE(EncodeQr("http://10.0.0.1:8080/aaaa/").dark,
            EncodeQr("http://10.0.0.1:8080/aaab/").dark);
}

TEST(EncodeQr, TooLongIsEmpty) {
  EXPECT_EQ(EncodeQr(std::string(5000, 'x')).size, 0);
}

}  // namespace
}  // namespace tarvik
