// Random tables of CSV's pieces and junk bytes, and exports with bytes changed: the import
// must neither crash nor read outside its text (run this under the sanitizer build) nor
// hang, and what it accepts must be a whole table.
#include <gtest/gtest.h>

#include <random>

#include "analysis/csv_import.h"
#include "recorders/spreadsheet_file.h"

namespace tarvik::analysis {
namespace {

const char* const kPieces[] = {
    "0",      "1",     "-2",           "3,5",     "4.25", "1e3",    "-1E-7", "+7",
    ".5",     "5.",    "1.000,5",      "nan",     "inf",  "0x1p3",  "1e999", "abc",
    "t in s", "U [V]", "I (mA)",       "v/(m/s)", "°C",   "Spalte", ";",     ";",
    ",",      ",",     "\t",           "\"",      "\"\"", "\r\n",   "\r\n",  "\n",
    "\r",     " ",     "\xEF\xBB\xBF", "\xFF",    "\xC3", "(",      ")",     "[",
    "]",      "/",     " in ",         "",
};

std::string RandomTable(std::mt19937& random) {
  std::string text;
  const int pieces = random() % 200;
  for (int p = 0; p < pieces; ++p) {
    if (random() % 16 == 0)
      text += static_cast<char>(random() % 256);  // a junk byte, NUL included
    else
      text += kPieces[random() % std::size(kPieces)];
  }
  return text;
}

// A real export with a few bytes overwritten, inserted or cut out.
std::string MangledExport(std::mt19937& random) {
  std::vector<YtSample> samples;
  for (int32_t i = 0; i < 40; ++i) samples.push_back({i * 6, 255 - i, i * 20});
  std::string text = SpreadsheetText(YtSpreadsheet(samples, 3, 51.0));
  const int edits = 1 + random() % 6;
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = random() % text.size();
    switch (random() % 3) {
      case 0:
        text[at] = static_cast<char>(random() % 256);
        break;
      case 1:
        text.insert(at, 1, "\";,\t\r\n"[random() % 6]);
        break;
      default:
        text.erase(at, 1 + random() % 8);
    }
  }
  return text;
}

void ExpectWholeTableOrMessage(const std::string& text) {
  const CsvImport imported = ParseCsv(text, {1u << 20, 1000});
  if (!imported.error.empty()) return;
  ASSERT_GT(imported.run.Rows(), 0u) << text;
  ASSERT_FALSE(imported.run.columns.empty()) << text;
  for (const Column& column : imported.run.columns)
    ASSERT_EQ(column.values.size(), imported.run.Rows());
}

TEST(CsvImportFuzz, RandomTablesNeitherCrashNorHang) {
  std::mt19937 random(20261217);
  for (int table = 0; table < 20000; ++table) ExpectWholeTableOrMessage(RandomTable(random));
}

TEST(CsvImportFuzz, MangledExportsNeitherCrashNorHang) {
  std::mt19937 random(4711);
  for (int table = 0; table < 5000; ++table) ExpectWholeTableOrMessage(MangledExport(random));
}

}  // namespace
}  // namespace tarvik::analysis
