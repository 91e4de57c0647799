#pragma once
// The experiment file (".tvx", "Tarvik-Versuch"): an SQLite database that anyone can read
// with the sqlite3 tool. Saving writes the whole file through the project's atomic writer;
// opening reads the whole file first and never lets SQLite touch it on disk.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "experiment/experiment.h"
#include "experiment/sqlite_database.h"

namespace tarvik::experiment {

// PRAGMA application_id of every Tarvik experiment: "Tvx1" in ASCII.
inline constexpr std::int32_t kApplicationId = 0x54767831;
// PRAGMA user_version: the layout of the tables below; a newer file is refused.
inline constexpr int kSchemaVersion = 1;
// Larger files are refused before they are read: about ten million samples.
inline constexpr std::size_t kLargestFile = 256u << 20;

enum class Kind { kExperiment, kTemplate };

// Whether `path` names an experiment file by its extension, ".tvx" in any case.
bool IsExperimentFile(std::string_view path);

// The tables of an empty experiment (or template) of the current layout.
void CreateTables(Database& db);
// Makes room for runs of up to `columns` columns, x included.
void EnsureSampleColumns(Database& db, int columns);
// Writes the run's header (name, recorder, settings, column names) as run number `id`,
// with the scale each column's values are kept with (x first; 0: as they are); its
// samples follow through a SampleWriter.
void InsertRunHeader(Database& db, int id, const StoredRun& run, std::span<const double> scales);
// Writes samples, one row each: x first, then the run's columns. Values that are whole
// multiples of the column's step (the recorders' counts) are kept as small integers.
class SampleWriter {
 public:
  SampleWriter(Database& db, int columns);
  void Insert(int run, std::int64_t row, std::span<const double> values,
              std::span<const double> scales);

 private:
  Statement insert_;
  int columns_;
};
// The scale to keep a column's values as integers with (value = integer / scale), or 0 when
// they are no whole multiples of any step a recorder uses.
double ExactScale(std::span<const double> values);

// The whole file's bytes for `experiment`; a template keeps no runs (and nothing that
// belongs to them: calculated columns and kept ranges).
std::string ExperimentImage(const Experiment& experiment, Kind kind);

struct ReadExperiment {
  std::optional<Experiment> experiment;
  Kind kind = Kind::kExperiment;
  std::string problem;  // German, when experiment is empty
};
// Reads a database of this layout: a file's image or the autosave on disk.
ReadExperiment ReadFrom(Database& db);
ReadExperiment ExperimentFromImage(std::string_view image);

// Saves; empty on success, else the German message naming the file and the reason.
std::string SaveExperiment(const std::string& path, const Experiment& experiment, Kind kind);
// Opens; the problem names the file and the reason.
ReadExperiment OpenExperiment(const std::string& path);

}  // namespace tarvik::experiment
