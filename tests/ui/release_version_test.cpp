// The release has one version value. The start page shows its first two numbers in a
// text that must read exactly as it always has; the command line prints it whole.
#include <gtest/gtest.h>

#include <string>

#include "tarvik_version.h"
#include "ui/start_page_text.h"

namespace tarvik {
namespace {

TEST(ReleaseVersion, StartPageTextIsUnchanged) {
  const std::string text = VersionText("6.4.2");
  const std::string expected =
      "Version 1.8 (beta) - Multiplattform - Tarvik Lernmedien\r2022/08/19 - Qt/";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
}

TEST(ReleaseVersion, WholeVersionBelongsToTheStartPagesRelease) {
  const std::string version = kVersion;
  EXPECT_EQ(std::string(kVersionMajorMinor), "1.8");
  EXPECT_EQ(version.substr(0, 4), "1.8.");
  EXPECT_GT(version.size(), 4u);
}

}  // namespace
}  // namespace tarvik
