#pragma once
// A safety copy of every running recording, so that a pulled power cable, a crash or a
// killed window loses at most the last second. Each Tarvik process writes its own file in
// the user's state directory ($XDG_STATE_HOME/tarvik, by default ~/.local/state/tarvik),
// locked while the process lives; the next start offers what no running Tarvik holds.
//
// Samples are handed over on the recorder's timer and only queued there; a thread of the
// autosave's own commits them at least once a second in SQLite's WAL mode, so the timer
// never waits for the disk.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "experiment/experiment_file.h"

namespace tarvik::experiment {

// Where the autosaves live, from the environment's XDG_STATE_HOME and HOME.
std::string AutosaveDirectory(const char* stateHome, const char* home);

class Autosave {
 public:
  // A new autosave in `directory` (made if missing); empty with `problem` set (German)
  // when it cannot be written there.
  static std::unique_ptr<Autosave> Start(const std::string& directory, std::string& problem);
  // Commits what is queued. The file stays: only Discard removes it.
  ~Autosave();
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  // A recording begins: its name, recorder, settings, start time and columns (no values).
  void BeginRun(const StoredRun& header);
  // One sample of the latest run: x first, then its columns.
  void Append(std::span<const double> values);
  // Returns when everything handed over is committed.
  void Flush();
  // The window closed normally: the copy is no longer needed.
  void Discard();

  const std::string& path() const { return path_; }

 private:
  // What was handed over between two commits, kept flat: a sample costs the timer no
  // allocation of its own, only its place in `values`.
  struct Batch {
    std::optional<StoredRun> header;  // a run begins here
    std::size_t width = 0;            // values per sample
    std::vector<double> values;
  };

  Autosave(std::string path, Database db, int lock);
  void CommitLoop();
  void Commit(const std::vector<Batch>& batches);
  void BeginRunInFile(const StoredRun& header);

  std::string path_;
  std::optional<Database> db_;  // closed before the lock is let go
  int lock_;
  int runs_ = 0;
  std::int64_t rows_ = 0;
  int width_ = 0;
  std::unique_ptr<SampleWriter> samples_;

  std::mutex mutex_;
  std::condition_variable wake_, committed_;
  std::vector<Batch> queue_;
  std::uint64_t handedOver_ = 0, done_ = 0;
  bool stop_ = false, flushRequested_ = false;
  std::thread committer_;
};

// An autosave that no running Tarvik holds.
struct UnsavedRecording {
  std::string path;
  std::int64_t startedAt = 0;  // of its first run, seconds since 1970
  double seconds = 0;          // from the first to the last sample's x, when x is a time
  std::int64_t samples = 0;
};

// The unsaved recordings in `directory`, oldest first; autosaves without a single sample
// are removed on the way, and declined ones older than seven days (`now` in seconds).
std::vector<UnsavedRecording> CollectUnsavedRecordings(const std::string& directory,
                                                       std::int64_t now);
// "Die Aufzeichnung vom 16.12.2026 14:03 (12 min, 7 200 Messwerte) wurde nicht gesichert.
// Wiederherstellen?" in local time.
std::string RecoveryQuestion(const UnsavedRecording& recording);
// Reads an unsaved recording as an experiment of its runs.
ReadExperiment RecoverRecording(const std::string& path);
// The user said no: the file is kept seven days, then removed, and not offered again.
void DeclineRecovery(const std::string& path);
// Removes an autosave and SQLite's companion files.
void RemoveAutosave(const std::string& path);

}  // namespace tarvik::experiment
