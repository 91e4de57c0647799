/*
 * Checks the class access key: each new key is 22 URL-safe characters, keys differ from call to
 * call, the encoder turns every 6 bits into one character without padding, and KeyMatches accepts
 * only identical text.
 */
#include "classview/access_key.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvik {
namespace {

TEST(AccessKey, Has128BitsAsUrlSafeText) {
  const std::string key = NewAccessKey();
  // 128 / 6 rounded up is 22.
  EXPECT_EQ(key.size(), 22u);  // 128 bits in 6-bit characters
  for (char c : key)
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << key;
}

TEST(AccessKey, IsNewEachTime) {
  std::set<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.insert(NewAccessKey());
  EXPECT_EQ(keys.size(), 100u);
}

TEST(AccessKey, EncodesEveryBitWithoutPadding) {
  const unsigned char zeros[16] = {};
  EXPECT_EQ(UrlSafeText(zeros, 16), std::string(22, 'A'));
  const unsigned char bytes[] = {0xfb, 0xff, 0xbf};  // 111110 111111 111110 111111
  EXPECT_EQ(UrlSafeText(bytes, 3), "-_-_");
  const unsigned char one[] = {0x01};  // 000000 01(0000)
  // One byte needs two 6-bit characters, and no padding character follows.
  EXPECT_EQ(UrlSafeText(one, 1), "AQ");
}

TEST(AccessKey, MatchesOnlyTheSameText) {
  const std::string key = "abcdefghijklmnopqrstuv";
  EXPECT_TRUE(KeyMatches(key, key));
  // Empty, one character short or long, a changed case at either end, or a different first
  // character must all fail.
  const char* wrong[] = {"",
                         "abcdefghijklmnopqrstu",
                         "abcdefghijklmnopqrstuvw",
                         "Abcdefghijklmnopqrstuv",
                         "abcdefghijklmnopqrstuV",
                         "bbcdefghijklmnopqrstuv"};
  for (const char* given : wrong) EXPECT_FALSE(KeyMatches(given, key)) << given;
}

}  // namespace
}  // namespace tarvik
