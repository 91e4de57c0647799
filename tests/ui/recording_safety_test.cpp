// The window's recordings survive the window: a Y-t run is in the autosave while it runs,
// the next start offers it, a declined offer is not repeated, and a normal end leaves
// nothing behind.
#include "ui/recording_safety.h"

#include <QThread>
#include <QTimer>
#include <filesystem>

#include "experiment/autosave.h"
#include "recorders/yt_recorder_page.h"
#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

class RecordingSafetyTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    char name[] = "/tmp/tarvik-safety-XXXXXX";
    dir = ::mkdtemp(name);
  }
  void TearDown() override {
    WindowTest::TearDown();
    std::filesystem::remove_all(dir);
  }

  // Records `samples` Y-t samples, 20 ms apart, the autosave looking on the way.
  void RecordYt(RecordingSafety& safety, int samples) {
    YtRecorderPage& yt = *form->ytRecorder;
    form->ToggleRecorder(Recorder::kYt);
    for (int i = 0; i < samples; ++i) {
      clock.ms += 20;
      yt.YTtimerTimer();
      if (i % 10 == 0) Look(safety);
    }
    Look(safety);
  }
  void Look(RecordingSafety& safety) {
    QTimer* look = safety.findChild<QTimer*>("AutosaveTimer");
    ASSERT_NE(look, nullptr);
    QMetaObject::invokeMethod(look, "timeout", Qt::DirectConnection);
  }

  std::string dir;
};

// What a power cut would leave of the autosave: its files as they are on disk now, copied
// to `to`. Waits until they hold `samples` samples (the autosave commits on its own).
std::vector<experiment::UnsavedRecording> CopyOnceCommitted(const std::string& from,
                                                            const std::string& to,
                                                            std::int64_t samples) {
  std::vector<experiment::UnsavedRecording> found;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to);
    found = experiment::CollectUnsavedRecordings(to, 0);
    if (found.size() == 1 && found[0].samples == samples) break;
    QThread::msleep(50);
  }
  return found;
}

TEST_F(RecordingSafetyTest, ARecordingLeftByACrashIsOfferedAndOpenedWithEverySample) {
  const std::string left = dir + "-left";
  {
    RecordingSafety running(*form, dir);
    RecordYt(running, 60);
    const auto samples = form->ytRecorder->Recorder().Samples();
    ASSERT_GT(samples.size(), 50u);
    EXPECT_TRUE(experiment::CollectUnsavedRecordings(dir, 0).empty())
        << "a running window's autosave is never offered";
    ASSERT_EQ(CopyOnceCommitted(dir, left, static_cast<std::int64_t>(samples.size())).size(), 1u);
  }  // a normal end: its autosave goes
  EXPECT_TRUE(std::filesystem::is_empty(dir));

  std::filesystem::copy(left, dir);  // as the crash left it
  std::filesystem::remove_all(left);
  RecordingSafety next(*form, dir);
  QStringList questions;
  next.askToRecover = [&](const QString& question) {
    questions << question;
    return true;
  };
  std::vector<experiment::Experiment> opened;
  next.OfferRecovery([&](experiment::Experiment e) { opened.push_back(std::move(e)); });

  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].startsWith("Die Aufzeichnung vom ")) << questions[0].toStdString();
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(opened[0].runs.size(), 1u);
  const experiment::StoredRun& run = opened[0].runs[0];
  EXPECT_EQ(run.recorder, "TY");
  const auto samples = form->ytRecorder->Recorder().Samples();
  ASSERT_EQ(run.run.x.values.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(run.run.x.values[i], samples[i].t / 1000.0);
    EXPECT_EQ(run.run.columns[0].values[i], samples[i].A / 51.0);
  }
  EXPECT_EQ(run.settings[0], (std::pair<std::string, std::string>{"Zeitbasis", " 10 Sekunden"}));

  // Asked once: the next start does not ask again.
  RecordingSafety third(*form, dir);
  third.askToRecover = [&](const QString& question) {
    questions << question;
    return true;
  };
  third.OfferRecovery([](experiment::Experiment) {});
  EXPECT_EQ(questions.size(), 1);
}

TEST_F(RecordingSafetyTest, ADeclinedRecordingIsNotOpened) {
  const std::string left = dir + "-left";
  {
    RecordingSafety running(*form, dir);
    RecordYt(running, 20);
    CopyOnceCommitted(dir, left, form->ytRecorder->Recorder().Count());
  }
  std::filesystem::copy(left, dir);
  std::filesystem::remove_all(left);
  RecordingSafety next(*form, dir);
  next.askToRecover = [](const QString&) { return false; };
  bool opened = false;
  next.OfferRecovery([&](experiment::Experiment) { opened = true; });
  EXPECT_FALSE(opened);
  EXPECT_TRUE(experiment::CollectUnsavedRecordings(dir, 0).empty());
}

}  // namespace
}  // namespace tarvik
