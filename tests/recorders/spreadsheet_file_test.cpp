#include "recorders/spreadsheet_file.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

// The columns follow the channel view as the clipboard table does, without its empty
// third column.
TEST(Spreadsheet, YtColumnsFollowTheChannelView) {
  const YtSample samples[] = {{120, 51, 0}, {121, 102, 20}};
  const struct {
    int channel;
    const char* text;
  } cases[] = {
      {0, "t in s;A in V\r\n0,000;2,35\r\n0,020;2,37\r\n"},
      {1, "t in s;B in V\r\n0,000;1,00\r\n0,020;2,00\r\n"},
      {3, "t in s;A in V;B in V\r\n0,000;2,35;1,00\r\n0,020;2,37;2,00\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpreadsheetText(YtSpreadsheet(samples, c.channel, 51.0)), kBom + c.text) << c.channel;
}

TEST(Spreadsheet, BitRecordingHasTheByteAndOneColumnPerInput) {
  const BitSample samples[] = {{33, 1500}};
  EXPECT_EQ(SpreadsheetText(BitSpreadsheet(samples)),
            kBom + "t in s;Eingänge;E0;E1;E2;E3;E4;E5;E6;E7\r\n1,500;33;1;0;0;0;0;1;0;0\r\n");
}

// Cells with the separator, a quote or a line break are quoted, inner quotes doubled.
TEST(Spreadsheet, CellsAreQuotedAsRfc4180Says) {
  const XyPoint points[] = {{-51, 255}};
  EXPECT_EQ(SpreadsheetText(XySpreadsheet(points, "X;1", "Y \"2\"", 51.0)),
            kBom + "\"X;1 in V\";\"Y \"\"2\"\" in V\"\r\n-1,00;5,00\r\n");
}

TEST(Spreadsheet, AnEmptyRecordingGivesTheHeaderOnly) {
  EXPECT_EQ(SpreadsheetText(BitSpreadsheet({})),
            kBom + "t in s;Eingänge;E0;E1;E2;E3;E4;E5;E6;E7\r\n");
}

}  // namespace
}  // namespace tarvik
