// Each recorder's spreadsheet export, read back by the import, gives exactly the numbers
// written, under the names and units of the header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "analysis/csv_import.h"
#include "analysis/recorder_runs.h"
#include "recorders/export_table.h"
#include "recorders/spreadsheet_file.h"

namespace tarvik::analysis {
namespace {

// What a cell says, read by the C library (the tests run in the "C" locale).
double CellValue(std::string cell) {
  for (char& c : cell)
    if (c == ',') c = '.';
  return std::strtod(cell.c_str(), nullptr);
}

// The table read back holds the cells' numbers, column by column, and the header's names.
void ExpectReadBack(const HeadedTable& table) {
  const CsvImport imported = ParseCsv(SpreadsheetText(table));
  ASSERT_EQ(imported.error, "");
  const analysis::Run& run = imported.run;
  ASSERT_EQ(run.columns.size() + 1, table.header.size());
  ASSERT_EQ(run.Rows(), static_cast<std::size_t>(table.body.Rows()));
  for (int c = 0; c < table.body.columns; ++c) {
    const Column& column = c == 0 ? run.x : run.columns[c - 1];
    const Quantity& q = column.quantity;
    EXPECT_EQ(q.unit.empty() ? q.name : q.name + " in " + q.unit, table.header[c]);
    for (int r = 0; r < table.body.Rows(); ++r)
      ASSERT_EQ(column.values[r], CellValue(table.body.Cell(r, c))) << table.body.Cell(r, c);
  }
}

// Every count on both scales, and times up to a long run's.
std::vector<YtSample> YtSamples() {
  std::vector<YtSample> samples;
  for (int32_t i = 0; i < 256; ++i) samples.push_back({i, 255 - i, i * 7919});
  return samples;
}

TEST(CsvRoundTrip, YtExportReadsBackExactly) {
  const std::vector<YtSample> samples = YtSamples();
  for (int channel = 0; channel < kYtChannelCount; ++channel)
    for (double countsPerVolt : {51.0, 255 / 3.3}) {
      SCOPED_TRACE(channel);
      ExpectReadBack(YtSpreadsheet(samples, channel, countsPerVolt));
    }
}

TEST(CsvRoundTrip, XyExportReadsBackExactly) {
  std::vector<XyPoint> points;
  for (int32_t i = -255; i <= 510; ++i) points.push_back({i, 510 - i});
  for (double countsPerVolt : {51.0, 255 / 3.3})
    ExpectReadBack(XySpreadsheet(points, "(A-B)-Eingang", "(A+B)-Eingang", countsPerVolt));
}

TEST(CsvRoundTrip, BitExportReadsBackExactly) {
  std::vector<BitSample> samples;
  for (int32_t v = 0; v < 256; ++v) samples.push_back({v, v * 13});
  ExpectReadBack(BitSpreadsheet(samples));
}

// The clipboard's table and the data file of slow runs (TAB, no header, and an empty
// third column in the views of one input) read as numbered columns.
TEST(CsvRoundTrip, ClipboardTableReadsBack) {
  const std::vector<YtSample> samples = YtSamples();
  for (int channel : {0, 2}) {
    const ExportTable table = YtTable(samples, channel, 51.0);
    for (const std::string& text : {TableText(table), TableFileText(table)}) {
      const CsvImport imported = ParseCsv(text);
      ASSERT_EQ(imported.error, "");
      EXPECT_EQ(imported.run.x.quantity.name, "Spalte 1");
      ASSERT_EQ(imported.run.columns.size(), channel == 0 ? 1u : 2u);
      for (int r = 0; r < table.Rows(); ++r)
        ASSERT_EQ(imported.run.columns[0].values[r], CellValue(table.Cell(r, 1)));
    }
  }
}

// The run built from the samples and the run read from their export agree to the export's
// rounding: two decimals of a volt, milliseconds.
TEST(CsvRoundTrip, ExportAgreesWithTheRunBuiltFromTheSamples) {
  const std::vector<YtSample> samples = YtSamples();
  const double countsPerVolt = 255 / 3.3;
  const analysis::Run built = YtRun(samples, 3, countsPerVolt, 0);
  const analysis::Run readBack =
      ParseCsv(SpreadsheetText(YtSpreadsheet(samples, 3, countsPerVolt))).run;
  ASSERT_EQ(readBack.Rows(), built.Rows());
  for (std::size_t r = 0; r < built.Rows(); ++r) {
    EXPECT_EQ(readBack.x.values[r], built.x.values[r]);
    for (std::size_t c = 0; c < 2; ++c)
      EXPECT_NEAR(readBack.columns[c].values[r], built.columns[c].values[r], 0.005 + 1e-12);
  }
}

}  // namespace
}  // namespace tarvik::analysis
