/*
 * Checks which addresses a class is shown, which ports are tried, and the URL built from the
 * address, the port and the key as its first path segment.
 */
#include "classview/addresses.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(ClassAddresses, TheNetworkBeforeLoopback) {
  // Entries whose third field is false are left out, and the loopback address is dropped while
  // network addresses remain.
  EXPECT_EQ(ClassAddresses({{"127.0.0.1", true},
                            {"192.168.1.20", false},
                            {"10.0.0.5", false, false},
                            {"172.16.0.2", false}}),
            (std::vector<std::string>{"192.168.1.20", "172.16.0.2"}));
  // With no network address left, the loopback address is kept.
  EXPECT_EQ(ClassAddresses({{"127.0.0.1", true}, {"10.0.0.5", false, false}}),
            (std::vector<std::string>{"127.0.0.1"}));
  EXPECT_TRUE(ClassAddresses({}).empty());
}

TEST(PortsToTry, TheSettingOrFrom8080On) {
  EXPECT_EQ(PortsToTry(9000), (std::vector<int>{9000}));
  EXPECT_EQ(PortsToTry(65535), (std::vector<int>{65535}));
  // Values outside 1 … 65535 fall back to kClassPortsTried ports, from 8080 up to 8080 +
  // kClassPortsTried − 1.
  for (int unset : {0, -1, 65536}) {
    const auto ports = PortsToTry(unset);
    ASSERT_EQ(ports.size(), size_t(kClassPortsTried));
    EXPECT_EQ(ports.front(), 8080);
    EXPECT_EQ(ports.back(), 8080 + kClassPortsTried - 1);
  }
}

TEST(ClassUrl, KeyAsThePathsFirstSegment) {
  EXPECT_EQ(ClassUrl("192.168.1.20", 8081, "abc_-9"), "http://192.168.1.20:8081/abc_-9/");
}

}  // namespace
}  // namespace tarvik
