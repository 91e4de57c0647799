/*
 * Turns an Experiment into the bytes of an SQLite database and back. Saving builds the whole
 * database in memory through ExperimentImage, with the meta keys, settings and calibrations, and
 * for an experiment also the runs, their samples and the analysis additions, then hands the image
 * to ReplaceFile. Opening reads the file with a size limit, checks the first page, loads the image
 * into SQLite, checks its layout and reads every table back, validating the indices between them.
 * Inside, problems are thrown as BadFile or SqliteError; ReadFrom, ExperimentFromImage and
 * OpenExperiment turn them into German problem text.
 */
#include "experiment/experiment_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "device/atomic_file.h"
#include "device/regular_file.h"

namespace tarvik::experiment {
namespace {

// The bytes every SQLite database starts with, its terminating NUL included; the length is given
// explicitly so that the NUL is part of the view.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
// SQLite's header keeps the application id as four big-endian bytes at this offset, which
// CheckHeader reassembles.
constexpr std::size_t kApplicationIdOffset = 68;
// The values of the meta key "kind"; ReadFrom accepts only these two and reports anything else as
// damaged.
constexpr std::string_view kKindExperiment = "Versuch";
constexpr std::string_view kKindTemplate = "Vorlage";
// A run has at most this many columns besides x.
constexpr int kMostColumns = 64;
// Values beyond 2^53 are no longer whole numbers of a step.
constexpr double kLargestExactInteger = 9007199254740992.0;

// The samples table starts with x alone; EnsureSampleColumns adds y1, y2 … per the widest run. x
// and the y columns have no declared type, so each cell keeps whatever was bound: an integer, a
// real or NULL.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE settings(position INTEGER PRIMARY KEY, key TEXT NOT NULL, value TEXT NOT NULL);
CREATE TABLE runs(id INTEGER PRIMARY KEY, name TEXT NOT NULL, source TEXT NOT NULL,
                  recorder TEXT NOT NULL, started_at INTEGER NOT NULL);
CREATE TABLE run_settings(run INTEGER NOT NULL, position INTEGER NOT NULL, key TEXT NOT NULL,
                          value TEXT NOT NULL, PRIMARY KEY(run, position));
CREATE TABLE columns(run INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL,
                     unit TEXT NOT NULL, scale REAL NOT NULL, PRIMARY KEY(run, position));
CREATE TABLE samples(run INTEGER NOT NULL, row INTEGER NOT NULL, x,
                     PRIMARY KEY(run, row)) WITHOUT ROWID;
CREATE TABLE calibrations(position INTEGER PRIMARY KEY, input TEXT NOT NULL,
                          volts1 REAL NOT NULL, value1 REAL NOT NULL, volts2 REAL NOT NULL,
                          value2 REAL NOT NULL, name TEXT NOT NULL, unit TEXT NOT NULL);
CREATE TABLE calculated(position INTEGER PRIMARY KEY, run INTEGER NOT NULL, name TEXT NOT NULL,
                        unit TEXT NOT NULL, formula TEXT NOT NULL);
CREATE TABLE ranges(position INTEGER PRIMARY KEY, run INTEGER NOT NULL, col INTEGER NOT NULL,
                    x1 REAL NOT NULL, x2 REAL NOT NULL, model TEXT NOT NULL);
)sql";

// The name of the samples table's value column after x: y1, y2 …
// (Appended rather than concatenated: GCC 12 warns falsely about "y" + std::to_string.)
std::string YColumn(int index) {
  std::string name = "y";
  name += std::to_string(index);
  return name;
}

// Carries the German reason that becomes the problem text; it is caught apart from SqliteError,
// which always becomes the generic "beschädigt" message.
class BadFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void Expect(bool condition, const char* reason) {
  if (!condition) throw BadFile(reason);
}

// A plain INSERT, so setting the same key twice on one database violates the primary key;
// ExperimentImage sets each key once.
void SetMeta(Database& db, std::string_view key, std::string_view value) {
  db.Prepare("INSERT INTO meta(key, value) VALUES(?1, ?2)").RunWith(key, value);
}

// A missing key reads as empty, so a file without title, instructions or program opens with them
// empty, while an empty "kind" fails the check in ReadFrom.
std::string Meta(Database& db, std::string_view key) {
  Statement query = db.Prepare("SELECT value FROM meta WHERE key = ?1");
  query.Bind(1, key);
  return query.Step() ? query.Text(0) : std::string();
}

// Positions count from 0 in the given order, and readers sort by position, so the order and any
// repeated keys come back as written.
void WriteSettings(Statement& insert, const Settings& settings) {
  int position = 0;
  for (const auto& [key, value] : settings) insert.RunWith(position++, key, value);
}

// All runs share one SampleWriter as wide as the widest run plus x; for narrower runs Insert binds
// NULL to the missing columns. With runs of 2 and 3 columns, samples gets x, y1, y2, y3 and the
// first run's y3 stays NULL. Each run gets its own scales per column.
void WriteRuns(Database& db, const std::vector<StoredRun>& runs) {
  std::size_t widest = 0;
  for (const StoredRun& stored : runs) widest = std::max(widest, stored.run.columns.size());
  EnsureSampleColumns(db, static_cast<int>(widest) + 1);
  SampleWriter samples(db, static_cast<int>(widest) + 1);
  std::vector<double> row, scales;
  for (std::size_t id = 0; id < runs.size(); ++id) {
    const analysis::Run& run = runs[id].run;
    scales.assign(1, ExactScale(run.x.values));
    for (const analysis::Column& column : run.columns) scales.push_back(ExactScale(column.values));
    InsertRunHeader(db, static_cast<int>(id), runs[id], scales);
    // The number of rows follows x: a shorter column is padded with NaN, stored as NULL, and
    // values past x's length are not written.
    for (std::size_t r = 0; r < run.x.values.size(); ++r) {
      row.assign(1, run.x.values[r]);
      for (const analysis::Column& column : run.columns)
        row.push_back(r < column.values.size() ? column.values[r] : NAN);
      samples.Insert(static_cast<int>(id), static_cast<std::int64_t>(r), row, scales);
    }
  }
}

void WriteCalibrations(Database& db, const std::vector<Calibration>& calibrations) {
  Statement calibration = db.Prepare(
      "INSERT INTO calibrations(position, input, volts1, value1, volts2, value2, name, unit) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  int position = 0;
  for (const Calibration& c : calibrations)
    calibration.RunWith(position++, c.input, c.volts1, c.value1, c.volts2, c.value2,
                        c.quantity.name, c.quantity.unit);
}

// What the analysis window added to the runs.
void WriteRunAdditions(Database& db, const Experiment& experiment) {
  Statement calculated = db.Prepare(
      "INSERT INTO calculated(position, run, name, unit, formula) VALUES(?1, ?2, ?3, ?4, ?5)");
  int position = 0;
  for (const CalculatedColumn& c : experiment.calculated)
    calculated.RunWith(position++, c.run, c.quantity.name, c.quantity.unit, c.formula);
  Statement range = db.Prepare(
      "INSERT INTO ranges(position, run, col, x1, x2, model) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  position = 0;
  for (const KeptRange& r : experiment.ranges)
    range.RunWith(position++, r.run, r.column, r.x1, r.x2, r.model);
}

// Checks the file's first page before SQLite sees it, for a message that says what the
// file is instead of SQLite's "file is not a database".
void CheckHeader(std::string_view image) {
  Expect(!image.empty(), "die Datei ist leer");
  // A file too short for a header, or not starting with SQLite's magic bytes, is reported as not
  // an experiment rather than as damaged.
  Expect(image.size() >= kHeaderSize && image.substr(0, kSqliteHeader.size()) == kSqliteHeader,
         "das ist kein Tarvik-Versuch");
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(image[i]));
  };
  const std::uint32_t id = byte(kApplicationIdOffset) << 24 | byte(kApplicationIdOffset + 1) << 16 |
                           byte(kApplicationIdOffset + 2) << 8 | byte(kApplicationIdOffset + 3);
  Expect(id == static_cast<std::uint32_t>(kApplicationId),
         "die Datei gehört zu einem anderen Programm");
}

void CheckLayout(Database& db) {
  Expect(db.QueryInteger("PRAGMA application_id") == kApplicationId,
         "die Datei gehört zu einem anderen Programm");
  // A newer version gets its own message; an older one is reported as damaged, since only the
  // current layout is read.
  const std::int64_t version = db.QueryInteger("PRAGMA user_version");
  Expect(version <= kSchemaVersion, "die Datei stammt von einer neueren Tarvik-Version");
  Expect(version == kSchemaVersion, "die Datei ist beschädigt");
  // Only plain tables and their indexes: a view in a foreign file could make reading
  // never end (a recursive query), a trigger do something else than read.
  Expect(db.QueryInteger(
             "SELECT count(*) FROM sqlite_schema WHERE type NOT IN ('table', 'index')") == 0,
         "die Datei ist beschädigt");
  // quick_check(1) stops at the first problem it finds; a single "ok" row means none was found.
  Statement check = db.Prepare("PRAGMA quick_check(1)");
  Expect(check.Step() && check.Text(0) == "ok", "die Datei ist beschädigt");
}

Settings ReadSettings(Statement& query) {
  Settings settings;
  while (query.Step()) settings.emplace_back(query.Text(0), query.Text(1));
  return settings;
}

// NULL comes back as NaN, which is how SampleWriter stored NaN. An integer is divided by the
// column's scale, so 1250 with scale 1000 reads as 1.25; with scale 0 the integer is the value
// itself. Text or blobs in a sample cell mean a damaged file.
double StoredValue(const Statement& query, int column, double scale) {
  switch (query.ColumnType(column)) {
    case Statement::Type::kNull:
      return NAN;
    case Statement::Type::kReal:
      return query.Real(column);
    case Statement::Type::kInteger: {
      const double n = static_cast<double>(query.Integer(column));
      return scale > 0 ? n / scale : n;
    }
    default:
      throw BadFile("die Datei ist beschädigt");
  }
}

StoredRun ReadRun(Database& db, std::int64_t id, int sampleColumns) {
  StoredRun stored;
  Statement header =
      db.Prepare("SELECT name, source, recorder, started_at FROM runs WHERE id = ?1");
  header.Bind(1, id);
  Expect(header.Step(), "die Datei ist beschädigt");
  stored.run.name = header.Text(0);
  stored.run.source = header.Text(1);
  stored.recorder = header.Text(2);
  stored.run.startedAt = header.Integer(3);
  Statement settings =
      db.Prepare("SELECT key, value FROM run_settings WHERE run = ?1 ORDER BY position");
  settings.Bind(1, id);
  stored.settings = ReadSettings(settings);

  std::vector<double> scales;
  std::vector<analysis::Column*> columns;
  Statement names = db.Prepare(
      "SELECT position, name, unit, scale FROM columns WHERE run = ?1 ORDER BY position");
  names.Bind(1, id);
  while (names.Step()) {
    // Column positions must run 0, 1, 2 … without a gap and stay within the samples table's width,
    // so that the read below finds a cell for each column.
    Expect(names.Integer(0) == static_cast<std::int64_t>(scales.size()) &&
               static_cast<int>(scales.size()) < sampleColumns,
           "die Datei ist beschädigt");
    // Position 0 becomes x, every later one a column of the run.
    analysis::Column& column = scales.empty() ? stored.run.x : stored.run.columns.emplace_back();
    column.quantity = {names.Text(1), names.Text(2)};
    scales.push_back(names.Real(3));
  }
  Expect(!scales.empty(), "die Datei ist beschädigt");
  // The pointers are taken only after every emplace_back is done, since growing the vector would
  // leave earlier pointers dangling.
  columns.push_back(&stored.run.x);
  for (analysis::Column& column : stored.run.columns) columns.push_back(&column);

  // SELECT * yields run, row, x, y1 …, hence the offset of 2; y columns beyond this run's own are
  // not read. Rows must count 0, 1, 2 … without gaps.
  Statement samples = db.Prepare("SELECT * FROM samples WHERE run = ?1 ORDER BY row");
  samples.Bind(1, id);
  std::int64_t expected = 0;
  while (samples.Step()) {
    Expect(samples.Integer(1) == expected++, "die Datei ist beschädigt");
    for (std::size_t c = 0; c < columns.size(); ++c)
      columns[c]->values.push_back(StoredValue(samples, static_cast<int>(c) + 2, scales[c]));
  }
  return stored;
}

Experiment ReadContents(Database& db, Kind kind) {
  Experiment experiment;
  experiment.notes = {Meta(db, "title"), Meta(db, "instructions")};
  experiment.program = Meta(db, "program");
  Statement settings = db.Prepare("SELECT key, value FROM settings ORDER BY position");
  experiment.settings = ReadSettings(settings);

  // The samples table's columns minus run and row: x and the y columns, at most 65 with the limit
  // of 64 columns besides x.
  const int sampleColumns =
      static_cast<int>(db.QueryInteger("SELECT count(*) FROM pragma_table_info('samples')")) - 2;
  Expect(sampleColumns >= 1 && sampleColumns <= kMostColumns + 1, "die Datei ist beschädigt");
  Statement runs = db.Prepare("SELECT id FROM runs ORDER BY id");
  std::int64_t expected = 0;
  while (runs.Step()) {
    // Run ids must be 0, 1, 2 … so that a run's id equals its index, which calculated columns and
    // ranges refer to.
    Expect(runs.Integer(0) == expected++, "die Datei ist beschädigt");
    experiment.runs.push_back(ReadRun(db, runs.Integer(0), sampleColumns));
  }
  // A template holds no runs.
  Expect(kind == Kind::kExperiment || experiment.runs.empty(), "die Datei ist beschädigt");

  Statement calibrations = db.Prepare(
      "SELECT input, volts1, value1, volts2, value2, name, unit FROM calibrations ORDER BY "
      "position");
  while (calibrations.Step())
    experiment.calibrations.push_back({calibrations.Text(0),
                                       calibrations.Real(1),
                                       calibrations.Real(2),
                                       calibrations.Real(3),
                                       calibrations.Real(4),
                                       {calibrations.Text(5), calibrations.Text(6)}});
  // Calculated columns and ranges name their run by index; an index outside the runs read marks
  // the file damaged.
  const auto runIndex = [&](std::int64_t run) {
    Expect(run >= 0 && run < static_cast<std::int64_t>(experiment.runs.size()),
           "die Datei ist beschädigt");
    return static_cast<int>(run);
  };
  Statement calculated =
      db.Prepare("SELECT run, name, unit, formula FROM calculated ORDER BY position");
  while (calculated.Step())
    experiment.calculated.push_back({runIndex(calculated.Integer(0)),
                                     {calculated.Text(1), calculated.Text(2)},
                                     calculated.Text(3)});
  Statement ranges = db.Prepare("SELECT run, col, x1, x2, model FROM ranges ORDER BY position");
  while (ranges.Step()) {
    const int run = runIndex(ranges.Integer(0));
    const std::int64_t column = ranges.Integer(1);
    // The column indexes the run's columns besides x, so x itself cannot carry a kept range.
    Expect(
        column >= 0 && column < static_cast<std::int64_t>(experiment.runs[run].run.columns.size()),
        "die Datei ist beschädigt");
    // The window keeps only ranges it could draw: two finite ends, the first not after
    // the second.
    const double x1 = ranges.Real(2), x2 = ranges.Real(3);
    Expect(std::isfinite(x1) && std::isfinite(x2) && x1 <= x2, "die Datei ist beschädigt");
    experiment.ranges.push_back({run, static_cast<int>(column), x1, x2, ranges.Text(4)});
  }
  return experiment;
}

}  // namespace

bool IsExperimentFile(std::string_view path) {
  constexpr std::string_view kExtension = ".tvx";
  if (path.size() < kExtension.size()) return false;
  const std::string_view end = path.substr(path.size() - kExtension.size());
  // Only the path's characters are lowered and compared with the lowercase extension, so ".TVX"
  // and ".Tvx" match too.
  return std::equal(end.begin(), end.end(), kExtension.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

void CreateTables(Database& db) {
  // The application id and version are what CheckHeader and CheckLayout later demand of the file.
  db.Execute("PRAGMA application_id = " + std::to_string(kApplicationId));
  db.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  db.Execute(kSchema);
}

// present counts x, so y columns are numbered from max(present, 1). With only x present and
// columns 4, it adds y1, y2 and y3; when columns is not more than present, nothing is added and
// nothing is ever dropped.
void EnsureSampleColumns(Database& db, int columns) {
  const int present =
      static_cast<int>(db.QueryInteger("SELECT count(*) FROM pragma_table_info('samples')")) - 2;
  // Only numbers go into this statement: the column names are y1, y2 …
  for (int c = std::max(present, 1); c < columns; ++c)
    db.Execute("ALTER TABLE samples ADD COLUMN " + YColumn(c));
}

void InsertRunHeader(Database& db, int id, const StoredRun& stored,
                     std::span<const double> scales) {
  const analysis::Run& run = stored.run;
  db.Prepare("INSERT INTO runs(id, name, source, recorder, started_at) VALUES(?1, ?2, ?3, ?4, ?5)")
      .RunWith(id, run.name, run.source, stored.recorder, run.startedAt);
  Statement setting =
      db.Prepare("INSERT INTO run_settings(run, position, key, value) VALUES(?1, ?2, ?3, ?4)");
  int position = 0;
  for (const auto& [key, value] : stored.settings) setting.RunWith(id, position++, key, value);
  Statement column = db.Prepare(
      "INSERT INTO columns(run, position, name, unit, scale) VALUES(?1, ?2, ?3, ?4, ?5)");
  // Missing scales count as 0, so those columns are stored as they are. x is written at position 0
  // and the run's columns at 1, 2 ….
  const auto scale = [&](std::size_t c) { return c < scales.size() ? scales[c] : 0.0; };
  column.RunWith(id, 0, run.x.quantity.name, run.x.quantity.unit, scale(0));
  for (std::size_t c = 0; c < run.columns.size(); ++c)
    column.RunWith(id, static_cast<int>(c) + 1, run.columns[c].quantity.name,
                   run.columns[c].quantity.unit, scale(c + 1));
}

// Builds one INSERT for all rows; with columns 3 it reads INSERT INTO samples(run, row, x, y1, y2)
// VALUES(?1, ?2, ?3, ?4, ?5).
SampleWriter::SampleWriter(Database& db, int columns)
    : insert_(db.Prepare([columns] {
        // Only numbers go into this statement: y1, y2 … and as many parameters.
        std::string names = "run, row, x", values = "?1, ?2, ?3";
        for (int c = 1; c < columns; ++c) {
          names += ", " + YColumn(c);
          values += ", ?" + std::to_string(c + 3);
        }
        return "INSERT INTO samples(" + names + ") VALUES(" + values + ")";
      }())),
      columns_(columns) {}

void SampleWriter::Insert(int run, std::int64_t row, std::span<const double> values,
                          std::span<const double> scales) {
  insert_.Bind(1, run).Bind(2, row);
  // Every parameter is bound on each call, so nothing from the previous row is left in the reused
  // statement. Missing values count as NaN and are stored as NULL whatever the scale; a scaled
  // value is rounded, so 1.25 at scale 1000 is stored as 1250.
  for (int c = 0; c < columns_; ++c) {
    const int parameter = c + 3;
    const double value = c < static_cast<int>(values.size()) ? values[c] : NAN;
    const double scale = c < static_cast<int>(scales.size()) ? scales[c] : 0;
    if (std::isnan(value))
      insert_.BindNull(parameter);
    else if (scale > 0)
      insert_.Bind(parameter, static_cast<std::int64_t>(std::llround(value * scale)));
    else
      insert_.Bind(parameter, value);
  }
  insert_.Run();
}

// Tries the scales in order and takes the first under which every non-NaN value survives the round
// trip. For {0.5, 1.25}, scale 1 fails because 0.5 rounds to 1, while 1000 gives 500 and 1250,
// which divide back exactly, so 1000 is returned. Infinities and magnitudes of 2^53 and beyond
// fail every scale. An empty or all-NaN column passes the first one and returns 1.
double ExactScale(std::span<const double> values) {
  // Whole numbers, milliseconds, and the counts of the two voltage scales.
  for (double scale : {1.0, 1000.0, 51.0, 255 / 3.3}) {
    bool exact = true;
    for (double v : values) {
      if (std::isnan(v)) continue;
      const double n = std::round(v * scale);
      if (!(std::fabs(n) < kLargestExactInteger) || n / scale != v) {
        exact = false;
        break;
      }
    }
    if (exact) return scale;
  }
  return 0;
}

std::string ExperimentImage(const Experiment& experiment, Kind kind) {
  Database db = Database::InMemory();
  // Small pages: each of the eleven tables takes at least one, which in a short
  // recording's file would otherwise outweigh its samples.
  db.Execute("PRAGMA page_size = 1024");
  CreateTables(db);
  // Everything is written in one transaction before the image is taken.
  db.Execute("BEGIN");
  SetMeta(db, "kind", kind == Kind::kTemplate ? kKindTemplate : kKindExperiment);
  SetMeta(db, "title", experiment.notes.title);
  SetMeta(db, "instructions", experiment.notes.instructions);
  SetMeta(db, "program", experiment.program);
  Statement setting = db.Prepare("INSERT INTO settings(position, key, value) VALUES(?1, ?2, ?3)");
  WriteSettings(setting, experiment.settings);
  WriteCalibrations(db, experiment.calibrations);
  // A template keeps notes, program, settings and calibrations but no runs, calculated columns or
  // ranges.
  if (kind == Kind::kExperiment) {
    WriteRuns(db, experiment.runs);
    WriteRunAdditions(db, experiment);
  }
  db.Execute("COMMIT");
  return db.Image();
}

ReadExperiment ReadFrom(Database& db) {
  try {
    CheckLayout(db);
    const std::string kind = Meta(db, "kind");
    Expect(kind == kKindExperiment || kind == kKindTemplate, "die Datei ist beschädigt");
    const Kind k = kind == kKindTemplate ? Kind::kTemplate : Kind::kExperiment;
    // The problem text is empty when the experiment was read.
    return {ReadContents(db, k), k, {}};
  } catch (const BadFile& e) {
    return {std::nullopt, Kind::kExperiment, e.what()};
  } catch (const SqliteError&) {
    return {std::nullopt, Kind::kExperiment, "die Datei ist beschädigt"};
  }
}

ReadExperiment ExperimentFromImage(std::string_view image) {
  try {
    // The header is checked before SQLite opens the image, so a file of another kind gets a
    // message saying what it is.
    CheckHeader(image);
    Database db = Database::FromImage(image);
    return ReadFrom(db);
  } catch (const BadFile& e) {
    return {std::nullopt, Kind::kExperiment, e.what()};
  } catch (const SqliteError&) {
    return {std::nullopt, Kind::kExperiment, "die Datei ist beschädigt"};
  }
}

std::string SaveExperiment(const std::string& path, const Experiment& experiment, Kind kind) {
  std::string image;
  try {
    image = ExperimentImage(experiment, kind);
  } catch (const SqliteError&) {
    return SaveFailureText(path, "zu wenig Speicher");
  }
  const FileProblem problem = ReplaceFile(path, image);
  return problem ? SaveFailureText(path, FileProblemText(problem)) : std::string();
}

ReadExperiment OpenExperiment(const std::string& path) {
  std::string image;
  ReadExperiment result;
  struct stat info;
  // Refused by its size alone, before a quarter of a gigabyte is read for nothing.
  const bool tooLarge = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                        static_cast<std::size_t>(info.st_size) > kLargestFile;
  const FileProblem problem = tooLarge ? FileProblem{FileProblem::Kind::TooLarge}
                                       : ReadRegularFile(path, kLargestFile, image);
  if (problem.kind == FileProblem::Kind::TooLarge)
    result.problem = "die Datei ist zu groß für einen Tarvik-Versuch";
  else if (problem)
    result.problem = FileProblemText(problem);
  else
    result = ExperimentFromImage(image);
  // Every failure is wrapped into one sentence naming the path, around the reason set above.
  if (!result.experiment)
    result.problem =
        "Die Datei \"" + path + "\" kann nicht geladen werden: " + result.problem + ".";
  return result;
}

}  // namespace tarvik::experiment
