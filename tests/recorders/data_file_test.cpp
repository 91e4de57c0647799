#include "recorders/data_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/device/interrupted_save.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tarvik_data_file_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Nothing but the data file itself is left in the directory.
  void ExpectOnlyFile(const fs::path& file) {
    std::vector<fs::path> entries(fs::directory_iterator(dir), fs::directory_iterator{});
    EXPECT_EQ(entries, std::vector<fs::path>{file});
  }

  fs::path dir;
};

TEST_F(DataFileTest, ReplacesTheWholeFile) {
  const fs::path file = dir / "TY.txt";
  ASSERT_TRUE(WriteFileReplacing(file, "a long first version\n"));
  ASSERT_TRUE(WriteFileReplacing(file, "short\n"));
  EXPECT_EQ(ReadFile(file), "short\n");
  ExpectOnlyFile(file);
}

TEST_F(DataFileTest, MissingDirectoryFails) {
  fs::remove_all(dir);
  EXPECT_FALSE(WriteFileReplacing(dir / "TY.txt", "x\n"));
}

TEST_F(DataFileTest, DirectoryThatIsAFileFails) {
  std::ofstream(dir / "plain") << "x";
  EXPECT_FALSE(WriteFileReplacing(dir / "plain" / "TY.txt", "x\n"));
}

// A write that fails half-way (here: the file size limit, as a full disk would)
// leaves the previous file whole and no temporary file behind.
TEST_F(DataFileTest, FailedWriteKeepsThePreviousFile) {
  const fs::path file = dir / "DD.txt";
  ASSERT_TRUE(WriteFileReplacing(file, "0,00\t1\n"));
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteFileReplacing(file, std::string(100000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(file), "0,00\t1\n");
  ExpectOnlyFile(file);
}

// A recording killed while it writes its file (a crash, a power cut) leaves a temporary
// file; the next write removes it, so none piles up in the pupil's directory.
TEST_F(DataFileTest, WriteAfterAKilledWriteLeavesNoTemporaryFile) {
  const fs::path file = dir / "TY.txt";
  const std::string rows(4 << 20, 'x');
  ASSERT_TRUE(testing::KillDuringSave(dir, "TY.txt", [&] { WriteFileReplacing(file, rows); }));
  ASSERT_FALSE(testing::OtherEntries(dir, "TY.txt").empty());
  testing::BackdateOthers(dir, "TY.txt");

  ASSERT_TRUE(WriteFileReplacing(file, "0,00\t1\n"));
  EXPECT_EQ(ReadFile(file), "0,00\t1\n");
  ExpectOnlyFile(file);
}

}  // namespace
}  // namespace tarvik
