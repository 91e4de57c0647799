// The recorders' samples reach the autosave by looking at the recorders: every sample of
// a run once, in order, each run announced with its columns, a replaced run started anew.
#include "experiment/recording_autosave.h"

#include <gtest/gtest.h>

#include "tests/device/scratch_dir.h"

namespace tarvik::experiment {
namespace {

// A recorder as a test drives it: samples are numbers 0, 1, 2 … of x.
struct FakeRecorder {
  bool running = false;
  std::uint64_t runs = 0;
  std::vector<double> xs;

  void Start() {
    running = true;
    ++runs;
    xs.clear();
  }
  void Record(int samples) {
    for (int i = 0; i < samples; ++i) xs.push_back(static_cast<double>(xs.size()));
  }

  WatchedRecorder Watched(std::string name) {
    return {[this] { return running; }, [this] { return runs; }, [this] { return xs.size(); },
            [this, name](std::size_t first) {
              StoredRun stored{{name, name, 100, {{"t", "s"}, {}}, {{{"A", "V"}, {}}}}, name, {}};
              for (std::size_t i = first; i < xs.size(); ++i) {
                stored.run.x.values.push_back(xs[i]);
                stored.run.columns[0].values.push_back(2 * xs[i]);
              }
              return stored;
            }};
  }
};

class RecordingAutosaveTest : public testing::ScratchDirTest {
 protected:
  // The runs the autosave holds once it is closed as after a crash.
  std::vector<StoredRun> Recovered() {
    autosave_.reset();
    const auto unsaved = CollectUnsavedRecordings(dir.string(), 0);
    if (unsaved.empty()) return {};
    const ReadExperiment read = RecoverRecording(unsaved[0].path);
    EXPECT_TRUE(read.experiment) << read.problem;
    return read.experiment ? read.experiment->runs : std::vector<StoredRun>{};
  }

  void SetUp() override {
    ScratchDirTest::SetUp();
    std::string problem;
    autosave_ = Autosave::Start(dir.string(), problem);
    ASSERT_TRUE(autosave_) << problem;
  }

  std::unique_ptr<Autosave> autosave_;
};

std::vector<double> Numbers(int from, int to) {
  std::vector<double> numbers;
  for (int i = from; i < to; ++i) numbers.push_back(i);
  return numbers;
}

TEST_F(RecordingAutosaveTest, EverySampleOfARunArrivesOnceAndInOrder) {
  FakeRecorder yt, bit;
  RecordingAutosave watcher(*autosave_, {yt.Watched("TY"), bit.Watched("DD")});
  watcher.Look();  // nothing runs yet
  yt.Start();
  yt.Record(3);
  watcher.Look();
  yt.Record(4);
  watcher.Look();
  watcher.Look();  // nothing new
  yt.Record(2);
  yt.running = false;  // stopped: the last samples still go over
  watcher.Look();
  yt.Record(0);
  watcher.Look();

  const auto runs = Recovered();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].recorder, "TY");
  EXPECT_EQ(runs[0].run.columns[0].quantity.name, "A");
  EXPECT_EQ(runs[0].run.x.values, Numbers(0, 9));
  EXPECT_EQ(runs[0].run.columns[0].values[8], 16);
}

TEST_F(RecordingAutosaveTest, ARunReplacedBetweenTwoLooksStartsAnew) {
  FakeRecorder yt, bit;
  RecordingAutosave watcher(*autosave_, {yt.Watched("TY"), bit.Watched("DD")});
  yt.Start();
  yt.Record(5);
  watcher.Look();
  yt.Start();  // continuous recording: the next run began at once
  yt.Record(7);
  bit.Start();
  bit.Record(2);
  watcher.Look();

  const auto runs = Recovered();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].run.x.values, Numbers(0, 5));
  EXPECT_EQ(runs[1].recorder, "TY");
  EXPECT_EQ(runs[1].run.x.values, Numbers(0, 7));
  EXPECT_EQ(runs[2].recorder, "DD");
  EXPECT_EQ(runs[2].run.x.values, Numbers(0, 2));
}

}  // namespace
}  // namespace tarvik::experiment
