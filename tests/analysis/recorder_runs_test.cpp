/*
 * Checks how recorder samples become analysis runs. YtRun turns counts and millisecond times into
 * volts and seconds, adding a combination column for some channels. XyRun builds a run from two
 * chosen combinations, and BitRun splits each input byte into eight 0/1 columns. Values are
 * compared with the recorder's export table.
 */
#include "analysis/recorder_runs.h"

#include <gtest/gtest.h>

#include <vector>

#include "recorders/export_table.h"

namespace tarvik::analysis {
namespace {

// The x quantity's name comes first, then each column's, so one comparison checks the whole
// layout.
std::vector<std::string> Names(const analysis::Run& run) {
  std::vector<std::string> names{run.x.quantity.name};
  for (const Column& column : run.columns) names.push_back(column.quantity.name);
  return names;
}

// A and B always; the combination only where the view shows more than an input alone.
TEST(RecorderRuns, YtRunHasTheInputsAndTheChannelsCombination) {
  // Each sample is {A counts, B counts, time in ms}. At 51 counts per volt the first gives A = 2
  // V, B = 1 V, t = 0 s; the second gives A = 5 V, B = 0 V, t = 1.25 s.
  const YtSample samples[] = {{102, 51, 0}, {255, 0, 1250}};
  // Channels 3 to 6 add A−B, B−A, A+B or A·B; for channel 4, B−A gives 1−2 = −1 and 0−5 = −5.
  const struct {
    int channel;
    std::vector<std::string> names;
    const char* unit;
    std::vector<double> combination;
  } cases[] = {
      {0, {"t", "A", "B"}, "", {}},
      {1, {"t", "A", "B"}, "", {}},
      {2, {"t", "A", "B"}, "", {}},
      {3, {"t", "A", "B", "A-B"}, "V", {1, 5}},
      {4, {"t", "A", "B", "B-A"}, "V", {-1, -5}},
      {5, {"t", "A", "B", "A+B"}, "V", {3, 5}},
      {6, {"t", "A", "B", "A·B"}, "V²", {2, 0}},
      {7, {"t", "A", "B"}, "", {}},
  };
  for (const auto& c : cases) {
    const analysis::Run run = YtRun(samples, c.channel, 51.0, 1700000000);
    EXPECT_EQ(Names(run), c.names) << c.channel;
    EXPECT_EQ(run.x.values, (std::vector<double>{0, 1.25}));
    EXPECT_EQ(run.columns[0].values, (std::vector<double>{2, 5}));
    EXPECT_EQ(run.columns[1].values, (std::vector<double>{1, 0}));
    if (c.combination.empty()) continue;
    EXPECT_EQ(run.columns[2].quantity.unit, c.unit) << c.channel;
    EXPECT_EQ(run.columns[2].values, c.combination) << c.channel;
  }
  const analysis::Run run = YtRun(samples, 0, 51.0, 1700000000);
  EXPECT_EQ(run.name, "TY-Schreiber");
  EXPECT_EQ(run.startedAt, 1700000000);
  EXPECT_EQ(run.x.quantity.unit, "s");
  EXPECT_EQ(run.columns[0].quantity.unit, "V");
}

// The values are those the recorder shows: written with the export's decimals they are the
// export's cells, at either scale.
TEST(RecorderRuns, ValuesAreTheExportsBeforeRounding) {
  std::vector<YtSample> samples;
  for (int32_t i = 0; i < 256; ++i) samples.push_back({i, 255 - i, 20 * i + 7});
  // 51 counts per volt spans 5 V at 255 counts; 255/3.3 spans 3,3 V and gives values that are not
  // short decimals.
  for (double countsPerVolt : {51.0, 255 / 3.3}) {
    const analysis::Run run = YtRun(samples, 2, countsPerVolt, 0);
    const ExportTable table = YtTable(samples, 2, countsPerVolt);
    for (int r = 0; r < table.Rows(); ++r) {
      EXPECT_EQ(NumberText(run.x.values[r], 3), NumberText(samples[r].t / 1000.0, 3));
      EXPECT_EQ(NumberText(run.columns[0].values[r]), table.Cell(r, 1));
      EXPECT_EQ(NumberText(run.columns[1].values[r]), table.Cell(r, 2));
    }
  }
}

// The combination of the product is volts times volts, also on the 3,3 V scale.
TEST(RecorderRuns, ProductIsInVoltsSquared) {
  const YtSample samples[] = {{255, 255, 0}};
  const analysis::Run run = YtRun(samples, 6, 255 / 3.3, 0);
  // 255 counts at 255/3.3 counts per volt is 3,3 V on each input, so the product must be 10,89 V².
  EXPECT_DOUBLE_EQ(run.columns[2].values[0], 3.3 * 3.3);
}

TEST(RecorderRuns, XyRunHasTheChosenCombinationsInTheOrderDrawn) {
  // x takes the first coordinate over 51 (1, −1, 0 V) and y the second (−2, 10, 0 V). There is no
  // time column, and the points keep their order.
  const XyPoint points[] = {{51, -102}, {-51, 510}, {0, 0}};
  const analysis::Run run = XyRun(points, 2, 4, 51.0, 0);
  EXPECT_EQ(Names(run), (std::vector<std::string>{"A-B", "A+B"}));
  EXPECT_EQ(run.x.quantity.unit, "V");
  EXPECT_EQ(run.columns[0].quantity.unit, "V");
  EXPECT_EQ(run.x.values, (std::vector<double>{1, -1, 0}));
  EXPECT_EQ(run.columns[0].values, (std::vector<double>{-2, 10, 0}));
  EXPECT_EQ(run.source, "XY-Schreiber");
}

TEST(RecorderRuns, BitRunHasOneColumnPerInput) {
  // Bit i becomes column Ei: 0b10000101 sets E0, E2 and E7, and 0b01000000 sets only E6. Times of
  // 0 and 40 ms become 0 and 0.04 s.
  const BitSample samples[] = {{0b10000101, 0}, {0b01000000, 40}};
  const analysis::Run run = BitRun(samples, 0);
  EXPECT_EQ(Names(run),
            (std::vector<std::string>{"t", "E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7"}));
  const std::vector<std::vector<double>> bits = {{1, 0}, {0, 0}, {1, 0}, {0, 0},
                                                 {0, 0}, {0, 0}, {0, 1}, {1, 0}};
  for (int input = 0; input < 8; ++input) {
    EXPECT_EQ(run.columns[input].values, bits[input]) << input;
    EXPECT_EQ(run.columns[input].quantity.unit, "");
  }
  EXPECT_EQ(run.x.values, (std::vector<double>{0, 0.04}));
}

}  // namespace
}  // namespace tarvik::analysis
