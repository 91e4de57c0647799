// The safety copy of running recordings: written while a recording runs, offered after a
// crash, never offered while its Tarvik still runs, and gone after a normal end.
#include "experiment/autosave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/device/scratch_dir.h"
#include "tests/experiment/sample_experiments.h"

namespace tarvik::experiment {
namespace {

using ::testing::IsEmpty;

// A fixed time handed to CollectUnsavedRecordings, so results do not depend on the wall clock; the
// ageing test uses the real clock instead.
constexpr std::int64_t kNow = 1'797'500'000;
// Seconds in one day: 86 400.
constexpr std::int64_t kDay = 24 * 3600;

// A Y-t recording's header: its columns, no values yet.
StoredRun YtHeader() {
  // No samples, only the column names, units and settings that BeginRun writes.
  return testing::YtRecording(0);
}

// Row i holds time i · 0.02 s, (i mod 256) / 51 for A and 1 for B. For example, i = 300 gives 6 s
// and 44 / 51.
void AppendSamples(Autosave& autosave, int first, int count) {
  for (int i = first; i < first + count; ++i) {
    const double row[] = {i * 0.02, (i % 256) / 51.0, 1.0};
    autosave.Append(row);
  }
}

// Sorted, so comparisons do not depend on the order in which the directory is iterated.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AutosaveTest : public testing::ScratchDirTest {
 protected:
  // Each call makes a new copy file in the scratch directory. A failure is reported with Start's
  // problem text.
  std::unique_ptr<Autosave> Start() {
    std::string problem;
    auto autosave = Autosave::Start(dir.string(), problem);
    EXPECT_TRUE(autosave) << problem;
    return autosave;
  }
};

TEST_F(AutosaveTest, ARecordingLeftBehindIsOfferedWithAllItsSamples) {
  std::string path;
  {
    auto autosave = Start();
    path = autosave->path();
    autosave->BeginRun(YtHeader());
    AppendSamples(*autosave, 0, 3000);
    autosave->BeginRun(YtHeader());  // a second run of the same recorder
    // An empty row adds no sample; the count stays 3010.
    autosave->Append({});            // a look that found nothing new
    AppendSamples(*autosave, 0, 10);
  }  // ends as with a crash: without Discard

  // The Autosave was destroyed without Discard, so its file is left behind and counts as unsaved.
  const auto unsaved = CollectUnsavedRecordings(dir.string(), kNow);
  ASSERT_EQ(unsaved.size(), 1u);
  EXPECT_EQ(unsaved[0].path, path);
  EXPECT_EQ(unsaved[0].samples, 3010);
  EXPECT_EQ(unsaved[0].startedAt, YtHeader().run.startedAt);
  EXPECT_NEAR(unsaved[0].seconds, 2999 * 0.02 + 9 * 0.02, 1e-9);

  const ReadExperiment read = RecoverRecording(path);
  ASSERT_TRUE(read.experiment) << read.problem;
  ASSERT_EQ(read.experiment->runs.size(), 2u);
  const analysis::Run& run = read.experiment->runs[0].run;
  EXPECT_EQ(read.experiment->runs[0].recorder, "TY");
  EXPECT_EQ(read.experiment->runs[0].settings, YtHeader().settings);
  ASSERT_EQ(run.x.values.size(), 3000u);
  // Exact equality holds because the stored double comes from the same expression that
  // AppendSamples used.
  EXPECT_EQ(run.x.values[2999], 2999 * 0.02);
  EXPECT_EQ(run.columns[0].values[300], (300 % 256) / 51.0);
  EXPECT_EQ(run.columns[1].quantity.name, "B");
  EXPECT_EQ(read.experiment->runs[1].run.x.values.size(), 10u);
}

// Both Autosaves are still alive when the directory is collected, so neither is offered, and Flush
// does not make the file look abandoned.
TEST_F(AutosaveTest, ARunningTarviksRecordingIsNotOffered) {
  auto first = Start();
  auto second = Start();  // a second window: its own file
  EXPECT_NE(first->path(), second->path());
  first->BeginRun(YtHeader());
  AppendSamples(*first, 0, 10);
  first->Flush();
  EXPECT_THAT(CollectUnsavedRecordings(dir.string(), kNow), IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(first->path()));
}

// Discard removes a copy that has samples. Destroying an Autosave that never began a run removes
// its file as well, so the directory ends up empty.
TEST_F(AutosaveTest, ANormalEndRemovesTheCopyAndAnEmptyOneIsRemovedQuietly) {
  {
    auto discarded = Start();
    discarded->BeginRun(YtHeader());
    AppendSamples(*discarded, 0, 10);
    discarded->Discard();
    auto empty = Start();  // no recording ran in this window
  }
  EXPECT_THAT(CollectUnsavedRecordings(dir.string(), kNow), IsEmpty());
  EXPECT_THAT(Names(dir), IsEmpty());
}

// DeclineRecovery renames the copy with a "declined-" prefix. Collecting at six days keeps it and
// at eight days deletes it, so the limit lies between them. The real clock is used because the
// declined file was just made.
TEST_F(AutosaveTest, ADeclinedRecordingIsKeptSevenDaysAndNotOfferedAgain) {
  std::string path;
  {
    auto autosave = Start();
    path = autosave->path();
    autosave->BeginRun(YtHeader());
    AppendSamples(*autosave, 0, 10);
  }
  DeclineRecovery(path);
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  EXPECT_THAT(CollectUnsavedRecordings(dir.string(), now + 6 * kDay), IsEmpty());
  ASSERT_EQ(Names(dir).size(), 1u) << "kept for a week";
  EXPECT_EQ(Names(dir)[0], "declined-" + std::filesystem::path(path).filename().string());
  EXPECT_TRUE(RecoverRecording((dir / Names(dir)[0]).string()).experiment) << "still readable";
  CollectUnsavedRecordings(dir.string(), now + 8 * kDay);
  EXPECT_THAT(Names(dir), IsEmpty());
}

// The recorder process is killed outright while it records: every sample handed over
// more than a second before the kill comes back.
TEST_F(AutosaveTest, AKilledRecorderLosesAtMostTheLastSecond) {
  // This lives in shared anonymous memory so the parent sees the child's progress. The fields are
  // atomic because both processes touch them at the same time.
  struct Progress {
    std::atomic<int> appended;
    std::atomic<std::int64_t> appendedAt[20'000];  // steady-clock nanoseconds per sample
  };
  // MAP_SHARED with MAP_ANONYMOUS gives memory that fork shares between parent and child rather
  // than copies.
  auto* progress = static_cast<Progress*>(
      ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(progress, MAP_FAILED);
  progress->appended = 0;
  const auto clock = [] { return std::chrono::steady_clock::now().time_since_epoch().count(); };
  // The child records until it is killed. _exit skips destructors, so a normal finish cannot
  // discard the file either.
  const pid_t child = ::fork();
  if (child == 0) {
    std::string problem;
    auto autosave = Autosave::Start(dir.string(), problem);
    if (!autosave) ::_exit(1);
    autosave->BeginRun(YtHeader());
    // 20 000 samples at about 1 ms each take about 20 s, far longer than the parent waits before
    // it kills.
    for (int i = 0; i < 20'000; ++i) {  // a sample every millisecond, as fast as Y-t runs
      const double row[] = {i * 0.001, 1.0, 2.0};
      autosave->Append(row);
      progress->appendedAt[i] = clock();
      progress->appended = i + 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::_exit(0);
  }
  while (progress->appended < 2500) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::kill(child, SIGKILL);
  // Same clock and units as appendedAt, so the two can be compared directly.
  const std::int64_t killedAt = clock();
  ::waitpid(child, nullptr, 0);
  // Counts the samples appended more than 10^9 ns before the kill. appendedAt rises with i, so the
  // scan stops at the first recent sample; these samples must all survive.
  int handedOverBeforeTheLastSecond = 0;
  while (handedOverBeforeTheLastSecond < progress->appended &&
         progress->appendedAt[handedOverBeforeTheLastSecond] < killedAt - 1'000'000'000)
    ++handedOverBeforeTheLastSecond;
  // Read before munmap; after that, progress must not be touched.
  const int appended = progress->appended;
  ::munmap(progress, sizeof(Progress));

  const auto unsaved = CollectUnsavedRecordings(dir.string(), kNow);
  ASSERT_EQ(unsaved.size(), 1u);
  // The recovered count must lie between the samples older than a second and all the samples
  // appended.
  EXPECT_GE(unsaved[0].samples, handedOverBeforeTheLastSecond);
  EXPECT_LE(unsaved[0].samples, appended);
  const ReadExperiment read = RecoverRecording(unsaved[0].path);
  ASSERT_TRUE(read.experiment) << read.problem;
  EXPECT_EQ(read.experiment->runs[0].run.x.values.size(),
            static_cast<std::size_t>(unsaved[0].samples));
}

// A POSIX rule string in TZ avoids depending on installed zone data. 730 s shows as 12 min and
// 42.4 s as 42 s. Counts are grouped in threes with spaces.
TEST(RecoveryQuestionTest, SaysWhenHowLongAndHowMany) {
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // Berlin, without the time-zone files
  ::tzset();
  // 16.12.2026 13:03 UTC is 14:03 in Berlin.
  const std::int64_t started = 1'797'426'180;
  EXPECT_EQ(RecoveryQuestion({"", started, 12 * 60 + 10, 7200}),
            "Die Aufzeichnung vom 16.12.2026 14:03 (12 min, 7 200 Messwerte) wurde nicht "
            "gesichert. Wiederherstellen?");
  EXPECT_EQ(RecoveryQuestion({"", started, 42.4, 999}),
            "Die Aufzeichnung vom 16.12.2026 14:03 (42 s, 999 Messwerte) wurde nicht "
            "gesichert. Wiederherstellen?");
  EXPECT_EQ(RecoveryQuestion({"", started, 2 * 3600 + 5 * 60, 1'234'567}),
            "Die Aufzeichnung vom 16.12.2026 14:03 (2 h 5 min, 1 234 567 Messwerte) wurde nicht "
            "gesichert. Wiederherstellen?");
  ::unsetenv("TZ");
  ::tzset();
}

// An absolute state directory is used as given. An unset, empty or relative one falls back to
// .local/state under home.
TEST(AutosaveDirectoryTest, FollowsTheBaseDirectoryRules) {
  EXPECT_EQ(AutosaveDirectory("/var/state", "/home/anna"), "/var/state/tarvik");
  EXPECT_EQ(AutosaveDirectory(nullptr, "/home/anna"), "/home/anna/.local/state/tarvik");
  EXPECT_EQ(AutosaveDirectory("", "/home/anna"), "/home/anna/.local/state/tarvik");
  EXPECT_EQ(AutosaveDirectory("relativ", "/home/anna"), "/home/anna/.local/state/tarvik");
}

}  // namespace
}  // namespace tarvik::experiment
