#include "device/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "tests/device/interrupted_save.h"
#include "tests/device/other_user.h"
#include "tests/device/scratch_dir.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

using Kind = FileProblem::Kind;
using testing::kNobody;

class AtomicFileTest : public testing::ScratchDirTest {
 protected:
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
  }
  static mode_t Mode(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
  for (const mode_t mode : {0640, 0755, 0400}) {
    const std::string path = Write("alt.txt", "a long first version of the file\n");
    ::chmod(path.c_str(), mode);
    ASSERT_FALSE(ReplaceFile(path, "short\n")) << std::oct << mode;
    EXPECT_EQ(Contents(path), "short\n");
    EXPECT_EQ(Mode(path), mode) << std::oct << mode;
    EXPECT_EQ(Entries(), std::set<std::string>{"alt.txt"});
  }
}

TEST_F(AtomicFileTest, NewFileGetsThePermissionsOfAnyNewFile) {
  const mode_t saved = ::umask(027);
  const FileProblem problem = ReplaceFile(Path("neu.txt"), "x");
  ::umask(saved);
  ASSERT_FALSE(problem);
  EXPECT_EQ(Mode(Path("neu.txt")), 0640u);
}

// Every failure leaves the directory as it was: no temporary file, no changed entry.
TEST_F(AtomicFileTest, FailuresLeaveTheDirectoryAsItWas) {
  Write("plain", "x");
  fs::create_directory(Path("ordner"));
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    FileProblem problem;
  } cases[] = {
      {Path("fehlt/TY.txt"), FileProblem::System(ENOENT)},
      {Path("plain/TY.txt"), FileProblem::System(ENOTDIR)},
      {Path("ordner"), FileProblem::System(EISDIR)},
      {Path("pipe"), {Kind::NotRegular}},
  };
  for (const auto& c : cases) {
    const FileProblem problem = ReplaceFile(c.path, "neu\n");
    EXPECT_EQ(problem.kind, c.problem.kind) << c.path;
    EXPECT_EQ(problem.error, c.problem.error) << c.path;
    EXPECT_EQ(Entries(), (std::set<std::string>{"ordner", "pipe", "plain"})) << c.path;
  }
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
  EXPECT_EQ(Contents(Path("plain")), "x");
}

// A write that fails half-way (the file size limit, as a full disk would) keeps the old
// file whole.
TEST_F(AtomicFileTest, WriteFailingHalfWayKeepsTheOldFile) {
  const std::string path = Write("DD.txt", "0,00\t1\n");
  const FileProblem problem = [&] {
    const testing::FileSizeLimit limit(4096);
    return ReplaceFile(path, std::string(100000, 'x'));
  }();

  EXPECT_EQ(problem.kind, Kind::System);
  EXPECT_EQ(problem.error, EFBIG);
  EXPECT_EQ(Contents(path), "0,00\t1\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"DD.txt"});
}

// The signal a file size limit raises ends a process by default. With the call made at
// program start, a save in a child that keeps the default fails like a full disk instead,
// and the child lives on to tell the user.
TEST_F(AtomicFileTest, FileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
  const std::string path = Write("DD.txt", "0,00\t1\n");
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    LetFileSizeLimitFailWrites();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    const FileProblem problem = ReplaceFile(path, std::string(100000, 'x'));
    ::_exit(problem.kind == Kind::System && problem.error == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Contents(path), "0,00\t1\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"DD.txt"});
  EXPECT_EQ(FileProblemText(FileProblem::System(EFBIG)),
            "die Datei ist größer, als dieses Konto speichern darf");
}

// A link of the user's own is followed: the file it points to is replaced, the link
// stays. One that points at a device or at nothing is refused, and nothing is created.
TEST_F(AtomicFileTest, OwnSymbolicLinkIsFollowedToARegularFileOnly) {
  fs::create_directory(Path("woanders"));
  const std::string target = Write("woanders/ziel.txt", "alt");
  fs::create_symlink(target, Path("link.txt"));
  ASSERT_FALSE(ReplaceFile(Path("link.txt"), "neu"));
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(Contents(target), "neu");
  EXPECT_EQ(Entries(), (std::set<std::string>{"link.txt", "woanders"}));
  EXPECT_EQ(fs::read_symlink(Path("link.txt")), target);

  fs::create_symlink("/dev/null", Path("null.txt"));
  EXPECT_EQ(ReplaceFile(Path("null.txt"), "neu").kind, Kind::NotRegular);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  fs::create_symlink(Path("nichts.txt"), Path("lose.txt"));
  const FileProblem dangling = ReplaceFile(Path("lose.txt"), "neu");
  EXPECT_EQ(dangling.error, ENOENT);
  EXPECT_FALSE(fs::exists(Path("nichts.txt")));
  EXPECT_EQ(Entries(), (std::set<std::string>{"link.txt", "lose.txt", "null.txt", "woanders"}));
}

// A link that another user planted (in a shared class directory, say) would send the
// data wherever that user likes: it is refused, and both the link and the file it
// points to stay as they are.
TEST_F(AtomicFileTest, SymbolicLinkOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  const std::string target = Write("ziel.txt", "alt");
  fs::create_symlink(target, Path("TY.txt"));
  ASSERT_EQ(::lchown(Path("TY.txt").c_str(), kNobody, kNobody), 0);

  EXPECT_EQ(ReplaceFile(Path("TY.txt"), "neu").kind, Kind::ForeignLink);
  EXPECT_TRUE(fs::is_symlink(Path("TY.txt")));
  EXPECT_EQ(Contents(target), "alt");
  EXPECT_EQ(Entries(), (std::set<std::string>{"TY.txt", "ziel.txt"}));
}

// What a killed save left a minute ago is removed by the next save into the directory;
// what a running save holds locked, what is younger and what only looks alike stays.
TEST_F(AtomicFileTest, SaveRemovesOnlyLeftOversOfKilledSaves) {
  const std::string mark(kTemporaryMark);
  const std::string leftOver = ".XY.txt" + mark + "a1B2c3";
  const std::string running = ".DD.txt" + mark + "Z9y8Y7";
  const std::string young = ".JG.txt" + mark + "q5R6s7";
  const std::string fifo = ".p" + mark + "F1f2o3";
  const std::set<std::string> alike = {
      "XY.txt" + mark + "a1B2c3",        // not hidden
      ".XY.txt" + mark + "a1B2",         // too short
      ".XY.txt" + mark + "a1B2c!",       // not letters or digits
      ".XY.txt" + mark + "1a2B3c",       // digits and letters the other way round
      ".Referat.odt" + mark + "backup",  // a word: the user's own file
      ".XY.txt.a1B2c3",                  // no mark
      "TY.txt.a1B2c3",
  };
  for (const std::string& name : alike) Write(name, "keep");
  Write(leftOver, "half");
  Write(running, "half");
  ASSERT_EQ(::mkfifo(Path(fifo).c_str(), 0600), 0);
  testing::BackdateOthers(dir, "");
  Write(young, "half");
  const int lock = ::open(Path(running).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

  ASSERT_FALSE(ReplaceFile(Path("TY.txt"), "0,00\t1\n"));
  ::close(lock);

  std::set<std::string> expected = alike;
  expected.insert({"TY.txt", running, young, fifo});
  EXPECT_EQ(Entries(), expected);
}

// The lock test opens a left-over for writing, as an exclusive lock on NFS needs. One the
// saver may only write or only read (left by a save over a read-only file) is removed all
// the same; one that a running save holds stays.
TEST_F(AtomicFileTest, LeftOversGoWhateverTheirPermissions) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
  ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
  const std::string mark(kTemporaryMark);
  const std::string held = ".DD.txt" + mark + "j1k2l3";
  const struct {
    std::string name;
    mode_t mode;
  } leftOvers[] = {
      {".a.txt" + mark + "a1b2c3", 0200},
      {".b.txt" + mark + "d4e5f6", 0444},
      {".c.txt" + mark + "g7h8i9", 0600},
      {held, 0200},
  };
  for (const auto& leftOver : leftOvers) {
    const std::string path = Write(leftOver.name, "half");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(path.c_str(), leftOver.mode), 0);
    testing::Backdate(path);
  }
  const int lock = ::open(Path(held).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

  EXPECT_TRUE(testing::AsUser({kNobody, kNobody, {}},
                              [&] { return !ReplaceFile(Path("TY.txt"), "0,00\t1\n"); }));
  ::close(lock);
  EXPECT_EQ(Entries(), (std::set<std::string>{"TY.txt", held}));
}

TEST_F(AtomicFileTest, LeftOverOfAnotherUserStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const std::string foreign = ".TY.txt" + std::string(kTemporaryMark) + "a1b2c3";
  testing::Backdate(Write(foreign, "half"));
  ASSERT_EQ(::chown(Path(foreign).c_str(), kNobody, kNobody), 0);
  ASSERT_FALSE(ReplaceFile(Path("TY.txt"), "x"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"TY.txt", foreign}));
}

// A hand-in folder: a pupil may put files into the teacher's folder but not list it.
TEST_F(AtomicFileTest, SaveIntoAFolderThatCannotBeListed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
  ASSERT_EQ(::chmod(dir.c_str(), 0711), 0);
  const std::string folder = Path("Abgabe");
  ASSERT_TRUE(fs::create_directory(folder));
  ASSERT_EQ(::chmod(folder.c_str(), 01733), 0);
  const std::string file = folder + "/TY.txt";

  EXPECT_TRUE(testing::AsUser({kNobody, kNobody, {}}, [&] {
    return !ReplaceFile(file, "0,00\t1\n") && !ReplaceFile(file, "0,00\t2\n");
  }));
  EXPECT_EQ(Contents(file), "0,00\t2\n");
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

// A class's file (mode 664, the class group) stays the class's after a save by root or by
// a member of the class; a saver outside it may not give a file that group and saves with
// the own group.
TEST_F(AtomicFileTest, ReplacementKeepsTheGroupWhereTheSaverMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
  constexpr gid_t kClass = 100;
  ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
  const struct {
    const char* saver;
    testing::User user;
    gid_t group;
  } cases[] = {
      {"root", {0, 0, {}}, kClass},
      {"member", {kNobody, kNobody, {kClass}}, kClass},
      {"outsider", {kNobody, kNobody, {}}, kNobody},
  };
  for (const auto& c : cases) {
    const std::string path = Write("TY.txt", "alt\n");
    ASSERT_EQ(::chown(path.c_str(), 0, kClass), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    EXPECT_TRUE(testing::AsUser(c.user, [&] { return !ReplaceFile(path, "neu\n"); })) << c.saver;
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, c.group) << c.saver;
    EXPECT_EQ(info.st_mode & 07777, 0664u) << c.saver;
    EXPECT_EQ(Contents(path), "neu\n") << c.saver;
  }
  EXPECT_EQ(Entries(), std::set<std::string>{"TY.txt"});
}

// The temporary name carries the target's name, cut so that it stays a valid name.
TEST_F(AtomicFileTest, LongestNameCanBeSaved) {
  const std::string name(NAME_MAX, 'n');
  ASSERT_FALSE(ReplaceFile(Path(name), "x"));
  EXPECT_EQ(Contents(Path(name)), "x");
  EXPECT_EQ(Entries(), std::set<std::string>{name});
}

// No descriptor stays open after a save, whether it succeeded or failed.
TEST_F(AtomicFileTest, NoDescriptorIsLeftOpen) {
  const auto openDescriptors = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
  };
  testing::Backdate(Write(".x" + std::string(kTemporaryMark) + "a0a0a0", "left over"));
  const auto before = openDescriptors();
  ReplaceFile(Path("a.txt"), "x");
  ReplaceFile(Path("a.txt"), "y");
  ReplaceFile(Path("fehlt/a.txt"), "x");
  ReplaceFile(dir.string(), "x");
  EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace tarvik
