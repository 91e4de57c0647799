// Experiment files damaged at random, byte by byte and cut short: the reader must never
// crash, read outside its memory (run this under the sanitizer build) or hang; it either
// refuses the file or returns what it could read consistently.
#include <gtest/gtest.h>

#include <random>

#include "experiment/experiment_file.h"
#include "tests/experiment/sample_experiments.h"

namespace tarvik::experiment {
namespace {

TEST(ExperimentFuzzTest, DamagedFilesNeverCrashTheReader) {
  const std::string good = ExperimentImage(testing::SampleExperiment(), Kind::kExperiment);
  std::mt19937 random(20261217);
  int refused = 0;
  constexpr int kRounds = 1500;
  for (int round = 0; round < kRounds; ++round) {
    std::string bad = good;
    const int damage = 1 + static_cast<int>(random() % 16);
    for (int d = 0; d < damage; ++d) {
      const std::size_t at = random() % bad.size();
      switch (random() % 3) {
        case 0:
          bad[at] = static_cast<char>(random());
          break;  // a byte changed
        case 1:
          bad[at] = static_cast<char>(bad[at] ^ (1 << (random() % 8)));
          break;  // a bit
        default:
          bad.resize(std::max<std::size_t>(at, 100));
          break;  // cut short
      }
    }
    const ReadExperiment read = ExperimentFromImage(bad);
    if (!read.experiment) {
      ++refused;
      EXPECT_FALSE(read.problem.empty());
      continue;
    }
    for (const StoredRun& run : read.experiment->runs)
      for (const analysis::Column& column : run.run.columns)
        EXPECT_EQ(column.values.size(), run.run.x.values.size());
  }
  EXPECT_GT(refused, kRounds / 10);
}

}  // namespace
}  // namespace tarvik::experiment
