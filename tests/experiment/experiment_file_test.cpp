// Saving and opening experiment files: every number back as it was saved, templates
// without runs, and files from outside refused with a message instead of read.
#include "experiment/experiment_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "tests/device/interrupted_save.h"
#include "tests/device/scratch_dir.h"
#include "tests/experiment/sample_experiments.h"

namespace tarvik::experiment {
namespace {

using ::testing::HasSubstr;

// Equal to the bit: NaN where NaN was, -0 where -0 was.
void ExpectSameValues(const std::vector<double>& saved, const std::vector<double>& read) {
  // memcmp compares the bits, so NaN matches NaN and −0 does not match +0, which == could not tell
  // apart.
  ASSERT_EQ(saved.size(), read.size());
  for (std::size_t i = 0; i < saved.size(); ++i)
    EXPECT_EQ(0, std::memcmp(&saved[i], &read[i], sizeof(double)))
        << "value " << i << ": " << saved[i] << " read as " << read[i];
}

// Columns are compared by index, so their order must survive a save and a load too.
void ExpectSameRun(const StoredRun& saved, const StoredRun& read) {
  EXPECT_EQ(saved.run.name, read.run.name);
  EXPECT_EQ(saved.run.source, read.run.source);
  EXPECT_EQ(saved.run.startedAt, read.run.startedAt);
  EXPECT_EQ(saved.recorder, read.recorder);
  EXPECT_EQ(saved.settings, read.settings);
  EXPECT_EQ(saved.run.x.quantity.name, read.run.x.quantity.name);
  EXPECT_EQ(saved.run.x.quantity.unit, read.run.x.quantity.unit);
  ExpectSameValues(saved.run.x.values, read.run.x.values);
  ASSERT_EQ(saved.run.columns.size(), read.run.columns.size());
  for (std::size_t c = 0; c < saved.run.columns.size(); ++c) {
    EXPECT_EQ(saved.run.columns[c].quantity.name, read.run.columns[c].quantity.name);
    EXPECT_EQ(saved.run.columns[c].quantity.unit, read.run.columns[c].quantity.unit);
    ExpectSameValues(saved.run.columns[c].values, read.run.columns[c].values);
  }
}

class ExperimentFileTest : public testing::ScratchDirTest {};

// A round trip of the sample experiment. The calibration, the calculated column and the ranges are
// checked against what SampleExperiment puts in them.
TEST_F(ExperimentFileTest, EverythingComesBackAsItWasSaved) {
  const Experiment saved = testing::SampleExperiment();
  const std::string path = Path("versuch.tvx");
  ASSERT_EQ(SaveExperiment(path, saved, Kind::kExperiment), "");

  const ReadExperiment read = OpenExperiment(path);
  ASSERT_TRUE(read.experiment) << read.problem;
  EXPECT_EQ(read.kind, Kind::kExperiment);
  const Experiment& e = *read.experiment;
  EXPECT_EQ(e.notes.title, saved.notes.title);
  EXPECT_EQ(e.notes.instructions, saved.notes.instructions);
  EXPECT_EQ(e.program, saved.program);
  EXPECT_EQ(e.settings, saved.settings);
  ASSERT_EQ(e.runs.size(), saved.runs.size());
  for (std::size_t r = 0; r < saved.runs.size(); ++r) ExpectSameRun(saved.runs[r], e.runs[r]);
  ASSERT_EQ(e.calibrations.size(), 1u);
  EXPECT_EQ(e.calibrations[0].input, "A");
  EXPECT_EQ(e.calibrations[0].volts2, 4.5);
  EXPECT_EQ(e.calibrations[0].value2, 100);
  EXPECT_EQ(e.calibrations[0].quantity.unit, "°C");
  ASSERT_EQ(e.calculated.size(), 1u);
  EXPECT_EQ(e.calculated[0].formula, "A*A/100");
  EXPECT_EQ(e.calculated[0].quantity.name, "P");
  ASSERT_EQ(e.ranges.size(), 2u);
  EXPECT_EQ(e.ranges[0].model, "Exponentiell");
  EXPECT_EQ(e.ranges[1].run, 2);
  EXPECT_EQ(e.ranges[1].x2, 0.2);
}

TEST_F(ExperimentFileTest, ATemplateKeepsSettingsCalibrationsProgramAndNotesButNoRuns) {
  const std::string path = Path("vorlage.tvx");
  ASSERT_EQ(SaveExperiment(path, testing::SampleExperiment(), Kind::kTemplate), "");
  const ReadExperiment read = OpenExperiment(path);
  ASSERT_TRUE(read.experiment) << read.problem;
  EXPECT_EQ(read.kind, Kind::kTemplate);
  EXPECT_TRUE(read.experiment->runs.empty());
  EXPECT_TRUE(read.experiment->calculated.empty());
  EXPECT_TRUE(read.experiment->ranges.empty());
  EXPECT_EQ(read.experiment->calibrations.size(), 1u);
  EXPECT_EQ(read.experiment->settings, testing::SampleExperiment().settings);
  EXPECT_EQ(read.experiment->notes.title, "Kondensator entladen");
  EXPECT_FALSE(read.experiment->program.empty());
}

// Y-t rows hold time, A and B. 24 bytes is what three 8-byte doubles would take, so the whole
// file, overhead included, must fit within that for 100 000 rows.
TEST_F(ExperimentFileTest, RecordedSamplesTakeAtMost24BytesEach) {
  Experiment e;
  e.runs.push_back(testing::YtRecording(100'000));
  const std::string image = ExperimentImage(e, Kind::kExperiment);
  EXPECT_LE(image.size(), 24u * 100'000) << image.size() / 100'000.0 << " bytes per sample";
}

// Reads the saved file with the external sqlite3 tool, which must be installed, to show that the
// file is a plain SQLite database.
TEST_F(ExperimentFileTest, TheSqliteToolFindsTheRunsAndSamples) {
  const std::string path = Path("versuch.tvx");
  ASSERT_EQ(SaveExperiment(path, testing::SampleExperiment(), Kind::kExperiment), "");
  const std::string command =
      "sqlite3 -batch -readonly '" + path +
      "' 'PRAGMA application_id; PRAGMA user_version; SELECT count(*) FROM runs; "
      "SELECT count(*) FROM samples; SELECT name FROM runs ORDER BY id; "
      "SELECT x, y1, y2 FROM samples WHERE run = 0 AND row = 3' > '" +
      Path("out.txt") + "'";
  // std::system returns 0 only when the command ran and exited with status 0.
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The lines, in order: application id, user_version 1, three runs, 545 sample rows, the run
  // names by id, then x|y1|y2 of row 3 of run 0.
  EXPECT_EQ(Contents(Path("out.txt")),
            std::to_string(kApplicationId) + "\n1\n3\n545\nTY 14:03\nXY\nmessung.csv\n" +
                "60|21|252\n");  // counts and milliseconds, as the recorders took them
}

// Files that are no experiment of ours, each refused with the file's name and a reason,
// and left exactly as they were.
struct HostileFile {
  // name also becomes the test's name once non-alphanumerics are replaced. contents builds the
  // bytes from a valid image. reason is the expected text after "kann nicht geladen werden: ".
  const char* name;
  std::function<std::string(const std::string& good)> contents;
  const char* reason;
};

// The database `script` makes with the sqlite3 tool, starting from the file `start`.
std::string Sql(const std::string& script, const std::string& start = "") {
  // mkdtemp replaces XXXXXX with a unique suffix, so parallel tests never share f.db; the whole
  // directory is removed afterwards.
  char name[] = "/tmp/tarvik-sql-XXXXXX";
  const std::string dir = ::mkdtemp(name);
  const std::string db = dir + "/f.db";
  // start is written first, so the script runs either on an existing database image or on an empty
  // file, which sqlite3 treats as a new database.
  std::ofstream(db, std::ios::binary) << start;
  const std::string command = "sqlite3 -batch '" + db + "' \"" + script + "\"";
  // A failing script fails the test, but the image is still read and returned.
  EXPECT_EQ(std::system(command.c_str()), 0) << script;
  std::ifstream file(db, std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(dir);
  return image;
}

// Sets the application id first, so the file passes that check and is refused only for what the
// script adds.
std::string WithApplicationId(const std::string& script) {
  return Sql("PRAGMA application_id = " + std::to_string(kApplicationId) + "; " + script);
}

// Each entry hits one check: emptiness, non-SQLite text, damaged pages, a foreign application id,
// a higher user_version, a view that never ends and a range with x1 > x2.
const HostileFile kHostileFiles[] = {
    {"empty", [](const std::string&) { return std::string(); }, "die Datei ist leer"},
    {"text", [](const std::string&) { return std::string("t in s;A in V\r\n0,0;1,2\r\n"); },
     "das ist kein Tarvik-Versuch"},
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); },
     "die Datei ist beschädigt"},
    {"overwritten middle",
     [](const std::string& good) {
       std::string bad = good;
       // Every 97th byte from offset 4096 on is overwritten, so the first 4096 bytes, which
       // include the SQLite header, stay intact and only later pages are damaged.
       for (std::size_t i = 4096; i < bad.size(); i += 97) bad[i] = static_cast<char>(i);
       return bad;
     },
     "die Datei ist beschädigt"},
    {"another program's database",
     [](const std::string&) { return Sql("PRAGMA application_id = 1; CREATE TABLE t(a);"); },
     "die Datei gehört zu einem anderen Programm"},
    {"newer layout",
     [](const std::string&) {
       // user_version 2 is above the 1 that a file written by this code shows.
       return WithApplicationId("PRAGMA user_version = 2; CREATE TABLE t(a);");
     },
     "die Datei stammt von einer neueren Tarvik-Version"},
    {"endless view",
     [](const std::string&) {
       // The recursive CTE yields rows without end, so reading settings must stop and report
       // damage rather than hang.
       return WithApplicationId(
           "PRAGMA user_version = 1; CREATE TABLE meta(key, value);"
           "INSERT INTO meta VALUES('kind', 'Versuch');"
           "CREATE VIEW settings AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
           " SELECT i AS key, i AS value, i AS position FROM n;");
     },
     "die Datei ist beschädigt"},
    {"range backwards",
     [](const std::string& good) { return Sql("UPDATE ranges SET x1 = 5, x2 = 1", good); },
     "die Datei ist beschädigt"},
};

class HostileFileTest : public testing::ScratchDirTest,
                        public ::testing::WithParamInterface<HostileFile> {};

// The file is made read-only and its stat is taken. Afterwards its bytes must be unchanged and no
// other file may have appeared next to it.
TEST_P(HostileFileTest, IsRefusedByNameAndLeftAsItWas) {
  const std::string good = ExperimentImage(testing::SampleExperiment(), Kind::kExperiment);
  const std::string bytes = GetParam().contents(good);
  const std::string path = Write("fremd.tvx", bytes);
  ::chmod(path.c_str(), 0444);  // opening must not even try to write
  struct stat before {};
  ::stat(path.c_str(), &before);

  const ReadExperiment read = OpenExperiment(path);
  EXPECT_FALSE(read.experiment);
  EXPECT_EQ(read.problem,
            "Die Datei \"" + path + "\" kann nicht geladen werden: " + GetParam().reason + ".");
  EXPECT_EQ(Contents(path), bytes);
  // Any file that opening created beside the experiment, such as a journal, would be listed here.
  EXPECT_EQ(testing::OtherEntries(dir, "fremd.tvx"), std::vector<std::string>{});
}

// Turns names like "overwritten middle" into valid test names, here "overwritten_middle".
INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// resize_file extends the file to one byte over kLargestFile without writing its contents, so only
// a size check can refuse it quickly.
TEST_F(ExperimentFileTest, AFileLargerThanAnyExperimentIsRefusedUnread) {
  const std::string path = Path("riesig.tvx");
  std::ofstream(path).put('x');
  std::filesystem::resize_file(path, kLargestFile + 1);
  const ReadExperiment read = OpenExperiment(path);
  EXPECT_FALSE(read.experiment);
  EXPECT_THAT(read.problem, HasSubstr("zu groß"));
}

// Opening a FIFO for reading blocks until a writer appears, so this test would hang if
// OpenExperiment opened the file before checking its type.
TEST_F(ExperimentFileTest, ANamedPipeIsRefusedWithoutWaiting) {
  const std::string path = Path("pipe.tvx");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const ReadExperiment read = OpenExperiment(path);
  EXPECT_FALSE(read.experiment);
  EXPECT_THAT(read.problem, HasSubstr(path));
}

}  // namespace
}  // namespace tarvik::experiment
