#include "experiment/autosave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>

namespace tarvik::experiment {
namespace {

constexpr std::string_view kAutosavePrefix = "autosave-";
constexpr std::string_view kDeclinedPrefix = "declined-";
constexpr std::string_view kExtension = ".tvx";
constexpr auto kCommitInterval = std::chrono::milliseconds(500);  // at least once a second
constexpr std::int64_t kKeepDeclined = 7 * 24 * 3600;

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Makes `directory` and its parents, private to the user like the rest of ~/.local/state.
bool MakeDirectory(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  return std::filesystem::is_directory(directory, error);
}

std::string NewAutosaveName() {
  std::random_device random;
  return std::string(kAutosavePrefix) + std::to_string(::getpid()) + "-" +
         std::to_string(std::time(nullptr)) + "-" + std::to_string(random() % 1'000'000) +
         std::string(kExtension);
}

// The lock that marks an autosave as in use: held by the process that writes it, and by
// a process that is looking into it. It ends with its process, however that ends.
int LockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string Grouped(std::int64_t number) {
  std::string digits = std::to_string(number), text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
    text += digits[i];
  }
  return text;
}

std::string Duration(double seconds) {
  const auto whole = static_cast<std::int64_t>(std::llround(seconds));
  if (whole < 60) return std::to_string(whole) + " s";
  const std::int64_t minutes = (whole + 30) / 60;
  if (minutes < 60) return std::to_string(minutes) + " min";
  return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

// What the next start tells about an autosave; opening it replays SQLite's log.
UnsavedRecording Summary(const std::string& path) {
  UnsavedRecording recording{path};
  Database db = Database::OnDisk(path);
  recording.startedAt = db.QueryInteger("SELECT coalesce(min(started_at), 0) FROM runs");
  recording.samples = db.QueryInteger("SELECT count(*) FROM samples");
  Statement spans = db.Prepare(
      "SELECT max(s.x) - min(s.x) FROM samples AS s JOIN columns AS c "
      "ON c.run = s.run AND c.position = 0 WHERE c.unit = 's' GROUP BY s.run");
  while (spans.Step()) recording.seconds += spans.Real(0);
  return recording;
}

std::int64_t ModifiedAt(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

}  // namespace

std::string AutosaveDirectory(const char* stateHome, const char* home) {
  // A relative XDG_STATE_HOME is invalid and ignored, as the base-directory rules say.
  if (stateHome && stateHome[0] == '/') return std::string(stateHome) + "/tarvik";
  return std::string(home ? home : "") + "/.local/state/tarvik";
}

std::unique_ptr<Autosave> Autosave::Start(const std::string& directory, std::string& problem) {
  const std::string path = directory + "/" + NewAutosaveName();
  try {
    if (!MakeDirectory(directory)) throw SqliteError("no directory");
    Database db = Database::OnDisk(path);
    const int lock = LockFile(path);
    if (lock < 0) throw SqliteError("no lock");
    // NORMAL: a commit reaches the log without waiting for the disk; a killed process
    // loses nothing committed, a power cut at most the last commits.
    db.Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    CreateTables(db);
    db.Execute("INSERT INTO meta(key, value) VALUES('kind', 'Versuch')");
    return std::unique_ptr<Autosave>(new Autosave(path, std::move(db), lock));
  } catch (const SqliteError&) {
    RemoveAutosave(path);
    problem = "Die laufende Aufzeichnung kann nicht in \"" + directory +
              "\" gesichert werden; sie geht bei einem Absturz verloren.";
    return nullptr;
  }
}

Autosave::Autosave(std::string path, Database db, int lock)
    : path_(std::move(path)), db_(std::move(db)), lock_(lock) {
  committer_ = std::thread([this] { CommitLoop(); });
}

Autosave::~Autosave() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  committer_.join();
  samples_.reset();
  // The database closes before the lock: closing any descriptor of the file would drop
  // the locks SQLite holds on it.
  db_.reset();
  ::close(lock_);
}

void Autosave::BeginRun(const StoredRun& header) {
  std::lock_guard<std::mutex> hold(mutex_);
  queue_.push_back({header, header.run.columns.size() + 1, {}});
  ++handedOver_;
}

void Autosave::Append(std::span<const double> values) {
  if (values.empty()) return;
  std::lock_guard<std::mutex> hold(mutex_);
  if (queue_.empty() || queue_.back().width != values.size())
    queue_.push_back({std::nullopt, values.size(), {}});
  std::vector<double>& pending = queue_.back().values;
  pending.insert(pending.end(), values.begin(), values.end());
  ++handedOver_;
}

void Autosave::Flush() {
  std::unique_lock<std::mutex> hold(mutex_);
  const std::uint64_t wanted = handedOver_;
  flushRequested_ = true;
  wake_.notify_one();
  committed_.wait(hold, [&] { return done_ >= wanted; });
}

void Autosave::Discard() {
  Flush();
  RemoveAutosave(path_);
}

void Autosave::CommitLoop() {
  std::vector<Batch> batches;
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait_for(hold, kCommitInterval, [&] { return stop_ || flushRequested_; });
    flushRequested_ = false;
    batches.swap(queue_);
    const std::uint64_t taken = handedOver_;
    const bool stopping = stop_;
    hold.unlock();
    Commit(batches);
    batches.clear();
    hold.lock();
    done_ = taken;
    committed_.notify_all();
    if (stopping) return;
  }
}

void Autosave::BeginRunInFile(const StoredRun& header) {
  const int width = static_cast<int>(header.run.columns.size()) + 1;
  if (width > width_) {
    samples_.reset();  // a statement must not outlive a change of its table
    EnsureSampleColumns(*db_, width);
    width_ = width;
    samples_ = std::make_unique<SampleWriter>(*db_, width_);
  }
  InsertRunHeader(*db_, runs_++, header, {});
  rows_ = 0;
}

void Autosave::Commit(const std::vector<Batch>& batches) {
  if (batches.empty()) return;
  try {
    db_->Execute("BEGIN");
    for (const Batch& batch : batches) {
      if (batch.header) BeginRunInFile(*batch.header);
      if (!samples_) continue;  // samples before any run have nowhere to go
      const std::span<const double> values(batch.values);
      for (std::size_t at = 0; at + batch.width <= values.size(); at += batch.width)
        samples_->Insert(runs_ - 1, rows_++, values.subspan(at, batch.width), {});
    }
    db_->Execute("COMMIT");
  } catch (const SqliteError&) {
    // A full disk: the recording goes on in memory; the next commit tries again with
    // what comes then.
    try {
      db_->Execute("ROLLBACK");
    } catch (const SqliteError&) {
    }
  }
}

std::vector<UnsavedRecording> CollectUnsavedRecordings(const std::string& directory,
                                                       std::int64_t now) {
  std::vector<UnsavedRecording> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    const std::string path = entry.path().string();
    if (!EndsWith(name, kExtension)) continue;
    if (StartsWith(name, kDeclinedPrefix)) {
      if (now - ModifiedAt(path) > kKeepDeclined) RemoveAutosave(path);
      continue;
    }
    if (!StartsWith(name, kAutosavePrefix)) continue;
    const int lock = LockFile(path);
    if (lock < 0) continue;  // a running Tarvik writes it, or another one looks into it
    try {
      UnsavedRecording recording = Summary(path);
      if (recording.samples > 0)
        found.push_back(recording);
      else
        RemoveAutosave(path);
    } catch (const SqliteError&) {
      // Not even its header was committed: nothing to offer.
      RemoveAutosave(path);
    }
    ::close(lock);
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.startedAt < b.startedAt; });
  return found;
}

std::string RecoveryQuestion(const UnsavedRecording& recording) {
  const std::time_t started = static_cast<std::time_t>(recording.startedAt);
  std::tm local{};
  ::localtime_r(&started, &local);
  char when[32];
  std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", &local);
  return "Die Aufzeichnung vom " + std::string(when) + " (" + Duration(recording.seconds) + ", " +
         Grouped(recording.samples) + " Messwerte) wurde nicht gesichert. Wiederherstellen?";
}

ReadExperiment RecoverRecording(const std::string& path) {
  try {
    Database db = Database::OnDisk(path);
    ReadExperiment read = ReadFrom(db);
    if (!read.experiment)
      read.problem = "Die Aufzeichnung \"" + path +
                     "\" kann nicht wiederhergestellt werden: " + read.problem + ".";
    return read;
  } catch (const SqliteError&) {
    return {std::nullopt, Kind::kExperiment,
            "Die Aufzeichnung \"" + path + "\" kann nicht wiederhergestellt werden."};
  }
}

void DeclineRecovery(const std::string& path) {
  const std::filesystem::path from(path);
  const std::filesystem::path to =
      from.parent_path() / (std::string(kDeclinedPrefix) + from.filename().string());
  // The log goes into the file first, so that the renamed file stands alone.
  try {
    Database db = Database::OnDisk(path);
    db.Execute("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE");
  } catch (const SqliteError&) {
  }
  std::error_code error;
  std::filesystem::rename(from, to, error);
  ::utimensat(AT_FDCWD, to.c_str(), nullptr, 0);  // kept seven days from now
  RemoveAutosave(path);
}

void RemoveAutosave(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
}

}  // namespace tarvik::experiment
