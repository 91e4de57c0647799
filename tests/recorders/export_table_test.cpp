/*
 * These tests check how recordings become tables. Numbers get two decimals and a comma, and the
 * Y-t, X-Y and bit recordings are turned into rows. Each table is rendered as tab-separated text,
 * as HTML with escaped cells, and as file text that quotes awkward cells.
 */
#include "recorders/export_table.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(NumberText, TwoDecimalsWithComma) {
  EXPECT_EQ(NumberText(0.02), "0,02");
  // 120 / 51 = 2.3529..., printed as 2,35.
  EXPECT_EQ(NumberText(120 / 51.0), "2,35");
  EXPECT_EQ(NumberText(-1), "-1,00");
  EXPECT_EQ(NumberText(86400), "86400,00");
  EXPECT_EQ(NumberText(0), "0,00");
}

TEST(ExportTable, SingleChannelYtRowsEndInATab) {
  // Times 0 and 20 ms print as 0,00 and 0,02. Inputs 120 and 121 divided by 51 give 2,35 and 2,37.
  // Channel 0 leaves the third cell empty, which is why every row ends in a tab.
  const YtSample samples[] = {{120, 7, 0}, {121, 9, 20}};
  const ExportTable table = YtTable(samples, 0, 51.0);
  EXPECT_EQ(TableText(table), "0,00\t2,35\t\n0,02\t2,37\t\n");
  EXPECT_EQ(TableHtml(table),
            "<table><tr><td>0,00</td><td>2,35</td><td></td></tr>"
            "<tr><td>0,02</td><td>2,37</td><td></td></tr></table>");
}

TEST(ExportTable, YtTableHoldsRawInputsWhateverTheView) {
  // 1500 ms is 1,50, 255 / 51 is 5,00 and 102 / 51 is 2,00. Channel 1 shows the second input
  // alone, and channels 2 and up show both. With 255 / 3.3 counts per volt, 255 gives 3,30 and 102
  // gives 1,32.
  const YtSample samples[] = {{255, 102, 1500}};
  EXPECT_EQ(TableText(YtTable(samples, 1, 51.0)), "1,50\t2,00\t\n");  // B alone
  for (int channel = 2; channel < kYtChannelCount; ++channel)
    EXPECT_EQ(TableText(YtTable(samples, channel, 51.0)), "1,50\t5,00\t2,00\n") << channel;
  EXPECT_EQ(TableText(YtTable(samples, 2, 255 / 3.3)), "1,50\t3,30\t1,32\n");
}

TEST(ExportTable, XyNegativeValuesAndBitBytes) {
  const XyPoint points[] = {{-51, 102}};
  EXPECT_EQ(TableText(XyTable(points, 51.0)), "-1,00\t2,00\n");
  // 40 and 60 ms become 0,04 and 0,06, and the byte is printed as a plain integer.
  const BitSample bits[] = {{33, 40}, {0, 60}};
  EXPECT_EQ(TableText(BitTable(bits)), "0,04\t33\n0,06\t0\n");
}

TEST(ExportTable, EmptyRecordingGivesEmptyTexts) {
  EXPECT_EQ(TableText(BitTable({})), "");
  // An empty HTML table keeps its table element.
  EXPECT_EQ(TableHtml(BitTable({})), "<table></table>");
}

TEST(ExportTable, HtmlEscapesEveryCell) {
  const ExportTable table{2, {"a<b>&c", "\"x\" 'y'"}};
  EXPECT_EQ(TableHtml(table),
            "<table><tr><td>a&lt;b&gt;&amp;c</td><td>&quot;x&quot; &#39;y&#39;</td></tr></table>");
}

TEST(ExportTable, FileQuotesCellsWithBlanksQuotesOrTabs) {
  // "2,35" holds a comma but is not quoted. Each quote inside a quoted cell is doubled.
  const ExportTable table{4, {"2,35", "a b", "say \"hi\"", "x\ty"}};
  EXPECT_EQ(TableFileText(table), "2,35\t\"a b\"\t\"say \"\"hi\"\"\"\t\"x\ty\"\n");
  const YtSample samples[] = {{120, 7, 0}};
  EXPECT_EQ(TableFileText(YtTable(samples, 0, 51.0)), "0,00\t2,35\t\n");
}

}  // namespace
}  // namespace tarvik
