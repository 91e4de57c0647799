/*
 * Checks the CSV import: per-file detection of separator and decimal mark, header cells split into
 * quantity name and unit, numbered columns when there is no header, gaps, quoting, 8-bit headers,
 * refusals that name the line, size, row and column limits, and ReadCsvFile's messages for files.
 * Most cases go through Read, which expects no error and returns the run. The last two tests use a
 * scratch directory for real files.
 */
#include "analysis/csv_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <vector>

#include "tests/device/scratch_dir.h"

namespace tarvik::analysis {
namespace {

// Every text in the separator test starts with these bytes, and the header must still be read as
// "t".
const std::string kBom = "\xEF\xBB\xBF";

using Values = std::vector<double>;
// A gap in the expected values matches only a NaN in the actual values.
const double kGap = NAN;

// Equal values, gaps where the expected has gaps.
::testing::AssertionResult Same(const Values& values, const Values& expected) {
  bool same = values.size() == expected.size();
  for (std::size_t i = 0; same && i < values.size(); ++i)
    same = std::isnan(expected[i]) ? std::isnan(values[i]) : values[i] == expected[i];
  if (same) return ::testing::AssertionSuccess();
  // On a mismatch, the values actually read are listed in the failure message.
  auto failure = ::testing::AssertionFailure() << "values";
  for (double v : values) failure << " " << v;
  return failure;
}

analysis::Run Read(const std::string& text) {
  // EXPECT rather than ASSERT: a parse error is reported with its text, and the test goes on with
  // whatever run came back.
  const CsvImport imported = ParseCsv(text);
  EXPECT_EQ(imported.error, "") << text;
  return imported.run;
}

// Separators and decimals the way different programs write them all give the same table.
TEST(CsvImport, FindsSeparatorAndDecimalPerFile) {
  // Each variant holds the same two rows; a single expectation covers all of them.
  const char* const texts[] = {
      "t in s;U in V\r\n0,5;1,25\r\n1;-2,5\r\n",  // Tarvik, German spreadsheets
      "t in s,U in V\n0.5,1.25\n1,-2.5\n",        // English spreadsheets
      "t in s\tU in V\n0.5\t1.25\n1\t-2.5\n",     // TAB, decimal point
      "t in s\tU in V\n0,5\t1,25\n1\t-2,5\n",     // TAB, decimal comma
      "\"t in s\";\"U in V\"\r\n\"0,5\";\"1,25\"\r\n\"1\";\"-2,5\"\r\n",  // all quoted
      "t in s;U in V\r\n+0,5 ; 1,25\r\n 1;-2,5",  // blanks, plus, no final line end
      "t in s;U in V\r0,5;1,25\r1;-2,5\r",        // old Mac line ends
  };
  for (const char* text : texts) {
    const analysis::Run run = Read(kBom + text);
    EXPECT_EQ(run.x.quantity.name, "t") << text;
    EXPECT_EQ(run.x.quantity.unit, "s") << text;
    ASSERT_EQ(run.columns.size(), 1u) << text;
    EXPECT_EQ(run.columns[0].quantity.name, "U") << text;
    // Both the decimal comma and the decimal point must give 0.5, so the decimal mark is detected
    // per file.
    EXPECT_TRUE(Same(run.x.values, Values{0.5, 1})) << text;
    EXPECT_TRUE(Same(run.columns[0].values, Values{1.25, -2.5})) << text;
  }
}

TEST(CsvImport, HeaderCellsNameTheQuantityAndItsUnit) {
  const struct {
    const char* cell;
    const char* name;
    const char* unit;
  } cases[] = {
      {"U in V", "U", "V"},
      {"Temperatur in °C", "Temperatur", "°C"},
      {"U [V]", "U", "V"},
      {"U(V)", "U", "V"},
      {"v / (m/s)", "v", "m/s"},
      {"s/m", "s", "m"},
      {"Eingänge", "Eingänge", ""},
      {"(A-B)", "(A-B)", ""},
      {"A-Eingang in V", "A-Eingang", "V"},
      {"", "Spalte 2", ""},
  };
  for (const auto& c : cases) {
    // The tested cell is the second header cell, which is why an empty cell becomes "Spalte 2".
    const analysis::Run run = Read(std::string("x;") + c.cell + "\n1;2\n");
    ASSERT_EQ(run.columns.size(), 1u) << c.cell;
    EXPECT_EQ(run.columns[0].quantity.name, c.name) << c.cell;
    EXPECT_EQ(run.columns[0].quantity.unit, c.unit) << c.cell;
  }
}

TEST(CsvImport, WithoutHeaderTheColumnsAreNumbered) {
  // The first row is all numbers, so it is data; columns are named by position counting from 1,
  // and the first one becomes x.
  const analysis::Run run = Read("1;2;3\n4;5;6\n");
  EXPECT_EQ(run.x.quantity.name, "Spalte 1");
  ASSERT_EQ(run.columns.size(), 2u);
  EXPECT_EQ(run.columns[1].quantity.name, "Spalte 3");
  EXPECT_EQ(run.columns[1].quantity.unit, "");
  EXPECT_TRUE(Same(run.columns[1].values, Values{3, 6}));
}

// Empty cells, "nan" and missing cells are gaps; blank lines and trailing separators add
// neither rows nor columns; a wider row adds a column that is a gap before.
TEST(CsvImport, EmptyCellsAreGaps) {
  const analysis::Run shortRows = Read("t;U\n1;2\n3\n4\n");
  EXPECT_TRUE(Same(shortRows.x.values, Values{1, 3, 4}));
  // Rows shorter than the header get gaps in the missing cells.
  EXPECT_TRUE(Same(shortRows.columns.at(0).values, Values{2, kGap, kGap}));

  // Traced: "0;;1" gives A a gap and B 1; the blank line adds nothing; "1;nan" gives two gaps;
  // ";;;" adds no row; "2;3;4;5;" adds a fourth column, gaps before, and its trailing separator
  // adds nothing.
  const analysis::Run run = Read("t;A;B\r\n0;;1\r\n\r\n1;nan\r\n;;;\r\n2;3;4;5;\r\n");
  EXPECT_TRUE(Same(run.x.values, Values{0, 1, 2}));
  ASSERT_EQ(run.columns.size(), 3u);
  EXPECT_TRUE(Same(run.columns[0].values, Values{kGap, kGap, 3}));
  EXPECT_TRUE(Same(run.columns[1].values, Values{1, kGap, 4}));
  EXPECT_EQ(run.columns[2].quantity.name, "Spalte 4");
  EXPECT_TRUE(Same(run.columns[2].values, Values{kGap, kGap, 5}));
}

TEST(CsvImport, QuotedCellsHoldSeparatorsQuotesAndLineBreaks) {
  // A doubled quote inside quotes stands for one quote, and a quoted CR LF stays inside the cell
  // instead of ending the row.
  const analysis::Run run = Read("\"Zeit; \"\"lokal\"\" in s\";\"U\r\nin V\"\r\n1;2\r\n3;4\r\n");
  EXPECT_EQ(run.x.quantity.name, "Zeit; \"lokal\"");
  EXPECT_EQ(run.columns[0].quantity.name, "U\r\nin V");
  EXPECT_TRUE(Same(run.columns[0].values, Values{2, 4}));
}

// One column is measured values only: they are numbered.
TEST(CsvImport, ASingleColumnIsNumbered) {
  const analysis::Run run = Read("U in V\n1,5\n2,5\n");
  // With one column only, x is a row count starting at 1.
  EXPECT_EQ(run.x.quantity.name, "Nr.");
  EXPECT_TRUE(Same(run.x.values, Values{1, 2}));
  EXPECT_EQ(run.columns[0].quantity.name, "U");
  EXPECT_TRUE(Same(run.columns[0].values, Values{1.5, 2.5}));
}

// Files from German Windows spreadsheets come in their 8-bit code page.
TEST(CsvImport, Latin1HeadersAreReadAsSuch) {
  const analysis::Run run = Read(
      "Zeit in s;Temperatur in \xB0"
      "C;L\xE4nge in m\n0;20;1\n");
  EXPECT_EQ(run.columns[0].quantity.unit, "°C");
  EXPECT_EQ(run.columns[1].quantity.name, "Länge");
}

// What cannot be read is refused with the line and the cell at fault.
TEST(CsvImport, RefusesWhatItCannotReadNamingTheLine) {
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"t;U\n1;2\n2;abc\n", "Zeile 3: „abc“ ist keine Zahl."},
      {"t;U\n1;2,5\n2;2.5\n", "Zeile 3: „2.5“ ist keine Zahl."},  // the file chose the comma
      {"t;U\n1;1.000,5\n", "Zeile 2: „1.000,5“ ist keine Zahl."},
      {"t;U\n1;inf\n", "Zeile 2: „inf“ ist keine Zahl."},
      {"t;U\n1;1e999\n", "Zeile 2: „1e999“ ist keine Zahl."},
      {"t;U\n1;0x10\n", "Zeile 2: „0x10“ ist keine Zahl."},
      {"\"t\na\";U\n1;2\n1;x\n", "Zeile 4: „x“ ist keine Zahl."},  // a quoted line break
      {"t;U\n1;" + std::string(40, '7') + "x\n",
       "Zeile 2: „777777777777777777777777…“ ist keine Zahl."},
      {"t;U\n1;\"2\n", "Zeile 2: Ein Anführungszeichen wird nicht geschlossen."},
      {"t in s;U in V\r\n", "Die Datei enthält keine Messwerte."},
      {"", "Die Datei enthält keine Messwerte."},
      {std::string("\xFF\xFEt\0;\0", 6), "Die Datei ist keine Textdatei mit einer Tabelle."},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCsv(c.text).error, c.error) << c.text;
}

TEST(CsvImport, RefusesTablesBeyondTheLimits) {
  // The limits are the byte count and then the row count; the 1000-column limit is fixed and not
  // part of CsvLimits.
  const CsvLimits limits{3u << 20, 3};
  EXPECT_EQ(ParseCsv("1;2\n2;3\n3;4\n", limits).error, "");
  // Without a header all four lines are rows, so the fourth line exceeds 3 rows.
  EXPECT_EQ(ParseCsv("1;2\n2;3\n3;4\n4;5\n", limits).error, "Die Datei hat mehr als 3 Zeilen.");
  EXPECT_EQ(ParseCsv(std::string((3u << 20) + 1, '1'), limits).error,
            "Die Datei ist größer als 3 MiB.");
  EXPECT_EQ(ParseCsv("1" + std::string(1000, ';') + "1\n", limits).error,
            "Zeile 1: mehr als 1.000 Spalten.");
  // Header or data, however long the line: refused without keeping its cells.
  std::string wide = "t;";
  // With the default limits, 3 MiB of separators inside the header fail on the column count.
  wide.append(3u << 20, ';').append("U\n1;2\n");
  EXPECT_EQ(ParseCsv(wide).error, "Zeile 1: mehr als 1.000 Spalten.");
  std::string trailing = "t;U";
  // Trailing separators create no columns, so 3 MiB of them after the header and 999 after the
  // data row are accepted.
  trailing.append(3u << 20, ';').append("\n1;2").append(999, ';').append("\n");
  EXPECT_EQ(ParseCsv(trailing).error, "");
  EXPECT_EQ(CsvLimits{}.maxBytes, 50u << 20);
  EXPECT_EQ(CsvLimits{}.maxRows, 2'000'000u);
}

using CsvFileTest = tarvik::testing::ScratchDirTest;

TEST_F(CsvFileTest, ReadsAFileNamedAfterIt) {
  // The run takes its name from the file name without ".csv" and keeps the path as its source.
  const std::string path = Write("Entladung.csv", kBom + "t in s;U in V\r\n0,000;4,80\r\n");
  const CsvImport imported = ReadCsvFile(path);
  EXPECT_EQ(imported.error, "");
  EXPECT_EQ(imported.run.name, "Entladung");
  EXPECT_EQ(imported.run.source, path);
  EXPECT_TRUE(Same(imported.run.columns.at(0).values, Values{4.8}));
}

TEST_F(CsvFileTest, SaysWhichFileCannotBeReadAndWhy) {
  const std::string bad = Write("bad.csv", "t;U\n1;x\n");
  // Errors from parsing follow the file's name after ". ", and errors from the system follow it
  // after ": ".
  EXPECT_EQ(ReadCsvFile(bad).error,
            "Die Datei \"" + bad + "\" kann nicht geladen werden. Zeile 2: „x“ ist keine Zahl.");
  const std::string missing = Path("missing.csv");
  EXPECT_EQ(ReadCsvFile(missing).error, "Die Datei \"" + missing +
                                            "\" kann nicht geladen werden: Datei oder "
                                            "Verzeichnis nicht gefunden.");
  // A named pipe would block the window in open(): refused unopened.
  const std::string pipe = Path("pipe.csv");
  // A FIFO is the non-regular file under test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadCsvFile(pipe).error, "Die Datei \"" + pipe +
                                         "\" kann nicht geladen werden: das ist keine "
                                         "gewöhnliche Datei.");
  const std::string large = Write("large.csv", std::string((1u << 20) + 1, '1'));
  // One byte over the 1 MiB limit names the limit in whole MiB.
  EXPECT_EQ(
      ReadCsvFile(large, {1u << 20, 10}).error,
      "Die Datei \"" + large + "\" kann nicht geladen werden. Die Datei ist größer als 1 MiB.");
}

}  // namespace
}  // namespace tarvik::analysis
