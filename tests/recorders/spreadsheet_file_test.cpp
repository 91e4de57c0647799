#include "recorders/spreadsheet_file.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace tarvik {
namespace {

// The file a spreadsheet gets: byte-order mark, then each line ended by CRLF.
std::string File(std::initializer_list<const char*> lines) {
  std::string text = "\xEF\xBB\xBF";
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// The columns follow the channel view as the clipboard table does, without its empty
// third column.
TEST(Spreadsheet, YtColumnsFollowTheChannelView) {
  const YtSample samples[] = {{120, 51, 0}, {121, 102, 20}};
  const struct {
    int channel;
    std::string text;
  } cases[] = {
      {0, File({R"("t in s";"A in V")", R"("0,000";"2,35")", R"("0,020";"2,37")"})},
      {1, File({R"("t in s";"B in V")", R"("0,000";"1,00")", R"("0,020";"2,00")"})},
      {3, File({R"("t in s";"A in V";"B in V")", R"("0,000";"2,35";"1,00")",
                R"("0,020";"2,37";"2,00")"})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpreadsheetText(YtSpreadsheet(samples, c.channel, 51.0)), c.text) << c.channel;
}

TEST(Spreadsheet, BitRecordingHasTheByteAndOneColumnPerInput) {
  const BitSample samples[] = {{33, 1500}};
  EXPECT_EQ(SpreadsheetText(BitSpreadsheet(samples)),
            File({R"("t in s";"Eingänge";"E0";"E1";"E2";"E3";"E4";"E5";"E6";"E7")",
                  R"("1,500";"33";"1";"0";"0";"0";"0";"1";"0";"0")"}));
}

// Every cell is quoted, so that an import splitting at commas too keeps "-1,00" whole;
// quotes inside a cell are doubled, and a separator inside stays inside.
TEST(Spreadsheet, EveryCellIsQuotedAsRfc4180Allows) {
  const XyPoint points[] = {{-51, 255}};
  EXPECT_EQ(SpreadsheetText(XySpreadsheet(points, "X;1", "Y \"2\"", 51.0)),
            File({R"("X;1 in V";"Y ""2"" in V")", R"("-1,00";"5,00")"}));
}

TEST(Spreadsheet, AnEmptyRecordingGivesTheHeaderOnly) {
  EXPECT_EQ(SpreadsheetText(BitSpreadsheet({})),
            File({R"("t in s";"Eingänge";"E0";"E1";"E2";"E3";"E4";"E5";"E6";"E7")"}));
}

}  // namespace
}  // namespace tarvik
