/*
 * Checks ReadRegularFile, which fills a string with at most a given number of bytes and returns a
 * FileProblem, and FileProblemText, which turns such a problem into a German reason. A problem
 * carries a kind and an errno value and is true when something went wrong; with no problem the
 * text is empty.
 */
#include "device/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>

#include "tests/device/scratch_dir.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

using Kind = FileProblem::Kind;

using RegularFileTest = testing::ScratchDirTest;

// With a limit of 10, exactly ten bytes read as complete, while eleven or 200000 bytes give
// TooLarge together with the first ten; embedded NUL bytes are kept.
TEST_F(RegularFileTest, ReadsUpToTheLimitAndSaysWhenThereIsMore) {
  const struct {
    std::string contents;
    Kind kind;
    std::string read;
  } cases[] = {
      {"", Kind::None, ""},
      {std::string("a\0b\n", 4), Kind::None, std::string("a\0b\n", 4)},
      {"0123456789", Kind::None, "0123456789"},
      {"0123456789x", Kind::TooLarge, "0123456789"},
      {std::string(200000, 'y'), Kind::TooLarge, "yyyyyyyyyy"},
  };
  for (const auto& c : cases) {
    // Starting from stale text shows that the result replaces the string, an empty file leaving it
    // empty.
    std::string content = "stale";
    EXPECT_EQ(ReadRegularFile(Write("f", c.contents), 10, content).kind, c.kind) << c.contents;
    EXPECT_EQ(content, c.read);
  }
}

// Only a regular file is opened: a named pipe would block in open, /dev/zero and
// /dev/urandom never end. A link to a regular file is read like the file.
TEST_F(RegularFileTest, AnythingButARegularFileIsRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_symlink("/dev/urandom", dir / "urandom");
  // Write returns the path of the file it made, so the link points at a regular file holding a
  // section header.
  fs::create_symlink(Write("plain", "[Hard]\n"), dir / "link");
  const struct {
    std::string path;
    FileProblem problem;
  } cases[] = {
      {(dir / "pipe").string(), {Kind::NotRegular}},
      {(dir / "zero").string(), {Kind::NotRegular}},
      {(dir / "urandom").string(), {Kind::NotRegular}},
      {dir.string(), FileProblem::System(EISDIR)},
      {(dir / "fehlt").string(), FileProblem::System(ENOENT)},
      {(dir / "link").string(), {}},
  };
  for (const auto& c : cases) {
    std::string content;
    const FileProblem problem = ReadRegularFile(c.path, 1 << 20, content);
    EXPECT_EQ(problem.kind, c.problem.kind) << c.path;
    EXPECT_EQ(problem.error, c.problem.error) << c.path;
    // Whenever a problem is reported the output stays empty; only the link yields the file's text.
    EXPECT_EQ(content, problem ? "" : "[Hard]\n") << c.path;
  }
}

TEST(FileProblemText, NamesTheReasonInGerman) {
  const struct {
    FileProblem problem;
    const char* text;
  } cases[] = {
      {FileProblem::System(ENOENT), "Datei oder Verzeichnis nicht gefunden"},
      {FileProblem::System(EACCES), "Zugriff verweigert"},
      {FileProblem::System(EISDIR), "das ist ein Verzeichnis"},
      {{Kind::NotRegular}, "das ist keine gewöhnliche Datei"},
      {{Kind::TooLarge}, "die Datei ist zu groß"},
      {{Kind::ForeignLink}, "das ist eine symbolische Verknüpfung eines anderen Benutzers"},
      {{}, ""},
  };
  // Kinds without an errno, such as TooLarge and ForeignLink, have texts of their own.
  for (const auto& c : cases) EXPECT_EQ(FileProblemText(c.problem), c.text);
}

// Every error a save can meet has its German reason; the system's own text would be
// English under a C locale.
TEST(FileProblemText, ErrorsASaveCanMeetHaveGermanReasons) {
  // EPERM shares the text of EACCES and ENFILE that of EMFILE, so several errors map to one
  // reason.
  const struct {
    int error;
    const char* text;
  } cases[] = {
      {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
      {EACCES, "Zugriff verweigert"},
      {EPERM, "Zugriff verweigert"},
      {ENOTDIR, "ein Teil des Pfades ist kein Verzeichnis"},
      {EISDIR, "das ist ein Verzeichnis"},
      {ENOSPC, "kein Speicherplatz mehr frei"},
      {EFBIG, "die Datei ist größer, als dieses Konto speichern darf"},
      {EDQUOT, "Speicherkontingent erschöpft"},
      {EROFS, "der Datenträger ist schreibgeschützt"},
      {ENAMETOOLONG, "der Dateiname ist zu lang"},
      {EINVAL, "der Dateiname ist auf diesem Datenträger nicht erlaubt"},
      {EEXIST, "eine Datei dieses Namens gibt es schon"},
      {EBUSY, "die Datei oder das Verzeichnis ist in Benutzung"},
      {ELOOP, "zu viele symbolische Verknüpfungen"},
      {EMFILE, "zu viele offene Dateien"},
      {ENFILE, "zu viele offene Dateien"},
      {ENOMEM, "nicht genug Arbeitsspeicher"},
      {EIO, "Ein-/Ausgabefehler"},
      {ESTALE, "die Datei oder das Verzeichnis gibt es auf dem Server nicht mehr"},
      {ETIMEDOUT, "das Netzlaufwerk antwortet nicht"},
  };
  // The C locale is set for the whole process before the loop, and strerror's text is streamed
  // only to name the failing error in a message.
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  for (const auto& c : cases)
    EXPECT_EQ(FileProblemText(FileProblem::System(c.error)), c.text) << std::strerror(c.error);
}

}  // namespace
}  // namespace tarvik
