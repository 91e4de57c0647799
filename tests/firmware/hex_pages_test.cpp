#include "firmware/hex_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/firmware_hex_lines.h"

namespace tarvik {
namespace {

int Hex(std::string_view s) {
  return std::stoi(std::string(s), nullptr, 16);
}

struct Record {
  int count, address, type;
};

Record Parse(std::string_view line) {
  return {Hex(line.substr(1, 2)), Hex(line.substr(3, 4)), Hex(line.substr(7, 2))};
}

TEST(FirmwareTableTest, RecordsAreWellFormedWithValidChecksums) {
  for (std::string_view line : FirmwareHexLines) {
    ASSERT_EQ(line[0], ':') << line;
    ASSERT_EQ(line.find_first_not_of("0123456789ABCDEF", 1), std::string_view::npos) << line;
    Record r = Parse(line);
    ASSERT_EQ(line.size(), 11u + 2 * r.count) << line;
    int sum = 0;
    for (size_t i = 1; i < line.size(); i += 2) sum += Hex(line.substr(i, 2));
    EXPECT_EQ(sum % 256, 0) << line;
  }
}

TEST(FirmwareTableTest, DataIsContiguousFromZeroAndNoRecordCrossesAPage) {
  int address = 0;
  for (size_t i = 0; i + 1 < FirmwareHexLines.size(); ++i) {
    Record r = Parse(FirmwareHexLines[i]);
    EXPECT_EQ(r.type, 0) << i;
    EXPECT_EQ(r.address, address) << i;
    EXPECT_EQ(r.count, 16) << i;
    EXPECT_LE(address % kFlashPageBytes + r.count, kFlashPageBytes) << i;
    address += r.count;
  }
  EXPECT_EQ(FirmwareHexLines.back(), ":00000001FF");
  EXPECT_GT(address, 0);
}

// Pages of the built-in table, assembled the way the upload does.
std::vector<FlashPage> PagesOf(std::span<const std::string_view> lines) {
  std::vector<FlashPage> pages;
  for (int next = 0; next < static_cast<int>(lines.size());) {
    pages.emplace_back();
    next = AssemblePage(lines, next, pages.back());
  }
  return pages;
}

TEST(PageAssemblyTest, BuiltInTableGivesFullPagesThenAZeroFilledLastPage) {
  const int dataLines = static_cast<int>(FirmwareHexLines.size()) - 1;
  const int bytes = dataLines * 16;
  std::vector<FlashPage> pages = PagesOf(FirmwareHexLines);
  ASSERT_EQ(pages.size(), static_cast<size_t>((bytes + kFlashPageBytes - 1) / kFlashPageBytes));

  const FlashPage& last = pages.back();
  const int lastBytes = bytes - kFlashPageBytes * (static_cast<int>(pages.size()) - 1);
  const int firstLine = dataLines - lastBytes / 16;
  for (int k = 0; k < lastBytes; ++k)
    EXPECT_EQ(last[k], Hex(FirmwareHexLines[firstLine + k / 16].substr(9 + 2 * (k % 16), 2))) << k;
  for (int k = lastBytes; k < kFlashPageBytes; ++k) EXPECT_EQ(last[k], 0x00) << k;
}

// The shape of the image the original table had: a 4-byte record at 0x0B80 followed by
// records at odd addresses; the addresses never move data, the bytes simply follow.
TEST(PageAssemblyTest, AddressesAreIgnoredAndTheEndRecordAddsNothing) {
  const std::string_view lines[] = {":04000000AABBCCDD00", ":0277770011ff00", ":00000001FF"};
  FlashPage page;
  page.fill(0x55);
  EXPECT_EQ(AssemblePage(lines, 0, page), 3);
  const uint8_t expected[] = {0xAA, 0xBB, 0xCC, 0xDD, 0x11, 0xFF};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(page[k], expected[k]);
  for (int k = 6; k < kFlashPageBytes; ++k) EXPECT_EQ(page[k], 0x00) << k;
  EXPECT_EQ(PagesOf(lines).size(), 1u);  // the end record does not open a page
}

TEST(PageAssemblyTest, StopsAfterTheRecordThatFillsThePage) {
  std::vector<std::string> text(9, ":10000000" + std::string(32, '1') + "00");
  std::vector<std::string_view> lines(text.begin(), text.end());
  FlashPage page;
  EXPECT_EQ(AssemblePage(lines, 0, page), 8);
  EXPECT_EQ(AssemblePage(lines, 8, page), 9);
}

TEST(PageAssemblyTest, MalformedRecordsAreRejected) {
  const std::string cases[] = {
      ":0200000012G400",                   // non-hexadecimal data
      ":0Z00000000",                       // non-hexadecimal count
      ":04000000AABB",                     // fewer data bytes than counted
      ":FF000000" + std::string(32, '0'),  // runs past the end of the page
  };
  for (const std::string& line : cases) {
    FlashPage page;
    std::string_view one[] = {line};
    EXPECT_THROW(AssemblePage(one, 0, page), HexFormatError) << line;
  }
}

// A well-formed record that starts inside a page and ends in the next: its bytes would
// go to wrong flash addresses, so the image is refused for that very reason.
TEST(PageAssemblyTest, AWellFormedRecordCrossingThePageBoundaryIsRefused) {
  std::vector<std::string> text(7, ":10000000" + std::string(32, '1') + "00");
  text.push_back(":20007000" + std::string(64, '2') + "00");  // bytes 112..143
  std::vector<std::string_view> lines(text.begin(), text.end());
  FlashPage page;
  try {
    AssemblePage(lines, 0, page);
    ADD_FAILURE() << "no error";
  } catch (const HexFormatError& error) {
    EXPECT_NE(std::string(error.what()).find("Seitengrenze"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tarvik
