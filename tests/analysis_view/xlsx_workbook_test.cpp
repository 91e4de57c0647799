// The workbook as a spreadsheet reader sees it (openpyxl): number cells, headers with
// units, the results sheet and the chart of the first run.
#include "analysis/xlsx_workbook.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tarvik::analysis {
namespace {

TEST(SheetName, RemovesWhatSpreadsheetsForbidAndCutsWholeCharacters) {
  EXPECT_EQ(SheetName("Lauf [1]: A/B?"), "Lauf _1__ A_B_");
  EXPECT_EQ(SheetName(""), "_");
  const std::string umlauts(40, 'x');
  EXPECT_EQ(SheetName(umlauts).size(), 31u);
  // 31 characters of two bytes each: cut after the 31st character, not inside one.
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "ä";
  EXPECT_EQ(SheetName(wide).size(), 62u);
}

class WorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(::mkdtemp(dir), nullptr); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs a Python script with openpyxl on the workbook and returns what it prints.
  std::string Read(const std::string& path, const std::string& script) {
    const std::string scriptPath = std::string(dir) + "/read.py";
    std::ofstream(scriptPath) << "import openpyxl, sys, zipfile\n"
                                 "book = openpyxl.load_workbook(sys.argv[1])\n"
                              << script;
    // Debian's Python, which the set-up gives openpyxl, whatever else is first on the path.
    const std::string command = "/usr/bin/python3 " + scriptPath + " " + path;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    EXPECT_EQ(::pclose(pipe), 0) << out;
    return out;
  }

  char dir[32] = "/tmp/workbook_test_XXXXXX";
};

TEST_F(WorkbookTest, RunsAsNumberCellsWithUnitsResultsAndAChart) {
  analysis::Run first{"TY-Schreiber", "", 0, {{"t", "s"}, {0, 0.5, 1}}, {}};
  first.columns.push_back({{"A", "V"}, {1.25, NAN, 3.5}});
  first.columns.push_back({{"B", "V"}, {0, 1, 2}});
  analysis::Run second{"TY-schreiber", "", 0, {{"t", "s"}, {0}}, {{{"T", "°C"}, {21.5}}}};
  const std::vector<ResultBlock> results{
      {"Anpassung: TY-Schreiber: A", {{"a", 2.25, 0.125, "V/s", ""}}}};
  const std::string path = std::string(dir) + "/Auswertung.xlsx";
  ASSERT_EQ(WriteWorkbook(path, dir, {first, second}, results), "");

  EXPECT_EQ(Read(path,
                 "print([n for n in zipfile.ZipFile(sys.argv[1]).namelist() if 'chart' in n])\n"
                 "for s in book.worksheets:\n"
                 "  print(s.title)\n"
                 "  for row in s.iter_rows():\n"
                 "    print([(c.value, c.data_type) for c in row])\n"),
            "['xl/charts/chart1.xml']\n"
            "TY-Schreiber\n"
            "[('t in s', 's'), ('A in V', 's'), ('B in V', 's')]\n"
            "[(0, 'n'), (1.25, 'n'), (0, 'n')]\n"
            "[(0.5, 'n'), (None, 'n'), (1, 'n')]\n"
            "[(1, 'n'), (3.5, 'n'), (2, 'n')]\n"
            "TY-schreiber (2)\n"
            "[('t in s', 's'), ('T in °C', 's')]\n"
            "[(0, 'n'), (21.5, 'n')]\n"
            "Ergebnisse\n"
            "[('Größe', 's'), ('Wert', 's'), ('Unsicherheit', 's'), ('Einheit', 's')]\n"
            "[('Anpassung: TY-Schreiber: A', 's'), (None, 'n'), (None, 'n'), (None, 'n')]\n"
            "[('a', 's'), (2.25, 'n'), (0.125, 'n'), ('V/s', 's')]\n");
}

TEST_F(WorkbookTest, AnUnwritablePathGivesTheReason) {
  EXPECT_NE(WriteWorkbook(std::string(dir) + "/missing/a.xlsx", dir, {}, {}), "");
}

}  // namespace
}  // namespace tarvik::analysis
