// A save killed at any moment leaves the old experiment or the new one, never a file that
// does not open.
#include "tests/device/interrupted_save.h"

#include <gtest/gtest.h>

#include "experiment/experiment_file.h"
#include "tests/device/scratch_dir.h"
#include "tests/experiment/sample_experiments.h"

namespace tarvik::experiment {
namespace {

class InterruptedSaveTest : public testing::ScratchDirTest {};

TEST_F(InterruptedSaveTest, AKilledSaveLeavesTheOldOrTheNewExperiment) {
  Experiment older = testing::SampleExperiment();
  older.notes.title = "alt";
  Experiment newer = testing::SampleExperiment();
  newer.notes.title = "neu";
  newer.runs[0] = testing::YtRecording(20'000);
  int caught = 0;
  for (int round = 0; round < 30; ++round) {
    // A directory each round: the left-over of one kill must not stand for the next.
    const std::filesystem::path roundDir = dir / std::to_string(round);
    std::filesystem::create_directory(roundDir);
    const std::string path = (roundDir / "versuch.tvx").string();
    ASSERT_EQ(SaveExperiment(path, older, Kind::kExperiment), "");
    bool toggle = false;
    caught += testing::KillDuringSave(roundDir, "versuch.tvx", [&] {
      SaveExperiment(path, (toggle = !toggle) ? newer : older, Kind::kExperiment);
    });
    const ReadExperiment read = OpenExperiment(path);
    ASSERT_TRUE(read.experiment) << "round " << round << ": " << read.problem;
    const std::string& title = read.experiment->notes.title;
    EXPECT_TRUE(title == "alt" || title == "neu") << title;
    EXPECT_EQ(read.experiment->runs[0].run.x.values.size(), title == "neu" ? 20'000u : 500u);
  }
  EXPECT_GT(caught, 20) << "too few kills landed in the middle of a save";
}

}  // namespace
}  // namespace tarvik::experiment
