/*
 * Loads and saves program files on real files in a fresh temporary directory per test.
 * ReadProgramFile returns one of three results: Loaded; NotAProgram, which is ignored silently; or
 * Failed, with a message naming the quoted path and the reason. It decodes a file as UTF-8 when
 * the whole file is valid and as Windows-1252 otherwise. WriteProgramFile returns an empty string
 * or such a message, and it checks the limits the loader applies so that each saved file loads
 * again. ProgramFileText gives the exact saved text, a nine-line header and LF line ends; it
 * serves both as the expected content and as the measure for the limits.
 */
#include "program/program_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "program/language.h"
#include "tests/device/interrupted_save.h"
#include "tests/program/fake_host.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Two indent levels, an else-part and umlauts, so a round trip covers TABs and multibyte
// characters.
const ProgramLines kNested = {
    "PROGRAMM",
    " Zahl = 0",
    " Wiederhole",
    " \tAusgänge = Zahl",
    " \tWenn Eingang 0 = I Dann",
    " \t\tSignalTon",
    " \tSonst",
    " \t\tSchreibe Zeit läuft",
    " \tEndeWenn",
    " \tZahl + 1",
    " Bis Durchläufe = 10",
    "ENDE.",
};

class ProgramFileTest : public ::testing::Test {
 protected:
  // mkdtemp makes the directory with mode 0700; widening it to 0755 lets the unprivileged child of
  // AsUnprivileged reach files inside.
  void SetUp() override {
    char name[] = "/tmp/tarvik-files-XXXXXX";
    dir_ = ::mkdtemp(name);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  // Tests take rights away, mode 0 on a file or 0555 on the directory. Owner rights go back on the
  // directory first, so it can be listed, then on every entry, so that remove_all can delete them.
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode keeps CR, NUL and high bytes as given; returns the full path for the calls under
  // test.
  std::string Write(const std::string& name, const std::string& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
    return Path(name);
  }
  static std::string Contents(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  fs::path dir_;
};

// Root passes every permission check, so permission failures are checked in a child
// process that has given up root.
bool AsUnprivileged(const std::function<bool()>& check) {
  // setgid must come before setuid, since without root the group can no longer be changed. A
  // failed drop exits with 2, and a child ended by a signal fails WIFEXITED; both count as a
  // failed check.
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Nine header lines come before the three program lines, and every line ends with a single line
// feed.
TEST_F(ProgramFileTest, ExampleProgramGivesTheTwelveLines) {
  EXPECT_EQ(ProgramFileText({"PROGRAMM", " Schreibe Hallo Welt, Analog A = A-Eingang", "ENDE."}),
            "[RuVi]\nDatei=\nDatum=\nKlasse=\nInfo=\nDelay=0\nVersion=1.10\nAutor=Tarvik\n"
            "Line=10\nPROGRAMM\n Schreibe Hallo Welt, Analog A = A-Eingang\nENDE.\n");
}

TEST_F(ProgramFileTest, SavedProgramLoadsBackLineForLine) {
  const std::string path = Path("nested.tvk");
  ASSERT_EQ(WriteProgramFile(path, kNested), "");
  EXPECT_EQ(Contents(path), ProgramFileText(kNested));
  const ProgramFileRead read = ReadProgramFile(path);
  ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded) << read.message;
  EXPECT_EQ(read.lines, kNested);
}

// \n, \r\n and a lone \r each end a line, and a line end at the end of the text adds no empty
// line. In "\n\r\nb" an empty line lies between a and b, and blanks and TABs are kept.
TEST(SplitLines, EveryLineEndEndsALine) {
  const struct {
    std::string text;
    ProgramLines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\n\r\nb\n\n", {"a", "", "b", ""}},
      {" \ta\t\n", {" \ta\t"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

// Only the first three characters are compared, case-sensitively, so "[Do" alone passes while a
// leading blank or "[DO" fails.
TEST(IsProgramFileStart, OnlyTheThreeCharactersAtTheStartCount) {
  const struct {
    const char* line;
    bool accepted;
  } cases[] = {
      {"[RuVi]", true},
      {"[Dokument]", true},
      {"[Do", true},
      {" [RuVi]", false},
      {"[ruvi]", false},
      {"[DO", false},
      {"[R", false},
      {"", false},
      {":100000000C9434000C9446000C9446000C94460061", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsProgramFileStart(c.line), c.accepted) << c.line;
}

// The program starts at the first line that is exactly PROGRAMM; a leading or trailing blank or
// lower case does not count. Lines after ENDE. stay in the program, and CR LF ends are stripped.
TEST_F(ProgramFileTest, EverythingBeforeTheLinePROGRAMMIsSkipped) {
  const struct {
    std::string content;
    ProgramLines lines;
  } cases[] = {
      {"[Dokument]\nPROGRAMM\n Uhr Start\nENDE.\n", {"PROGRAMM", " Uhr Start", "ENDE."}},
      {"[RuVi]\nA=1\n\nB=2\nC=3\nPROGRAMM\nENDE.\nnachher\n", {"PROGRAMM", "ENDE.", "nachher"}},
      {"[RuVi]\r\nDatei=\r\nPROGRAMM\r\n \tSonst\r\nENDE.\r\n", {"PROGRAMM", " \tSonst", "ENDE."}},
      {"[RuVi]\n PROGRAMM\nProgramm\nPROGRAMM \nPROGRAMM\nENDE.", {"PROGRAMM", "ENDE."}},
  };
  for (const auto& c : cases) {
    const ProgramFileRead read = ReadProgramFile(Write("p.tvk", c.content));
    ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded) << c.content;
    EXPECT_EQ(read.lines, c.lines) << c.content;
  }
}

// A file that ends without ENDE. loads with that line appended.
TEST_F(ProgramFileTest, ProgramCutOffBeforeItsEndGetsTheEndLineBack) {
  const ProgramFileRead read = ReadProgramFile(Write("cut.tvk", "[RuVi]\nPROGRAMM\n Uhr Start"));
  ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded);
  EXPECT_EQ(read.lines, (ProgramLines{"PROGRAMM", " Uhr Start", "ENDE."}));
}

// A wrong first line, an empty file or one five times the size limit gives NotAProgram with no
// message, so an oversized file that does not start like a program file is not reported as too
// big.
TEST_F(ProgramFileTest, FilesThatAreNoProgramFilesAreIgnoredWithoutMessage) {
  for (const std::string& content : {std::string(":100000000C9434000C94\n:00000001FF\n"),
                                     std::string("\x7f"
                                                 "ELF\0\1\2",
                                                 7),
                                     std::string(), std::string(" [RuVi]\nPROGRAMM\nENDE.\n"),
                                     std::string(5 * kMaxProgramFileChars, 'x')}) {
    const ProgramFileRead read = ReadProgramFile(Write("other.hex", content));
    EXPECT_EQ(read.status, ProgramFileRead::Status::NotAProgram);
    EXPECT_EQ(read.message, "");
  }
}

// Junk is no UTF-8, so it is read as Windows-1252 like any older file: byte for byte.
TEST_F(ProgramFileTest, BinaryJunkAfterAnAcceptedFirstLineLoadsAsLines) {
  // The length 26 is given because of the NUL bytes; 0xFF makes the file invalid UTF-8, so 0x80
  // becomes € while NUL and 0x01 are kept.
  const std::string junk("[Do\0\xff\xfe\nPROGRAMM\n \0\x80\x01\nENDE.\n", 26);
  const ProgramFileRead read = ReadProgramFile(Write("junk.tvk", junk));
  ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded);
  EXPECT_EQ(read.lines, (ProgramLines{"PROGRAMM", std::string(" \0€\x01", 6), "ENDE."}));
  EXPECT_TRUE(read.readAsWindows1252);
}

TEST_F(ProgramFileTest, RefusedFilesNameThemselvesAndTheReason) {
  ::mkfifo(Path("pipe").c_str(), 0600);
  // Each refused file must name its quoted path and a reason, and must return no lines. leer.tvk
  // has no exact PROGRAMM line. gross.tvk goes past the character limit and lang.tvk past the line
  // limit, both right after PROGRAMM; riesig.tvk is too big before any PROGRAMM.
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {Write("leer.tvk", "[RuVi]\nDatei=\n Programm\n"), "kein Programm"},
      {Path("fehlt.tvk"), "nicht gefunden"},
      {dir_.string(), "Verzeichnis"},
      {Path("pipe"), "keine gewöhnliche Datei"},
      {Write("gross.tvk", "[RuVi]\nPROGRAMM\n" + std::string(kMaxProgramFileChars, '\n')),
       "zu groß"},
      {Write("riesig.tvk", "[RuVi]\n" + std::string(5 * kMaxProgramFileChars, '\n')), "zu groß"},
      {Write("lang.tvk", "[RuVi]\nPROGRAMM\n" + std::string(kMaxProgramFileLines, '\n')),
       "zu viele Zeilen"},
  };
  for (const auto& c : cases) {
    const ProgramFileRead read = ReadProgramFile(c.path);
    EXPECT_EQ(read.status, ProgramFileRead::Status::Failed) << c.path;
    EXPECT_NE(read.message.find("\"" + c.path + "\""), std::string::npos) << read.message;
    EXPECT_NE(read.message.find(c.reason), std::string::npos) << read.message;
    EXPECT_TRUE(read.lines.empty());
  }
}

TEST_F(ProgramFileTest, UnreadableFileIsRefusedWithReason) {
  // Under mode 0 only root could read the file, so the read runs in a child without root.
  const std::string path = Write("geheim.tvk", ProgramFileText(kNested));
  ::chmod(path.c_str(), 0);
  EXPECT_TRUE(AsUnprivileged([&] {
    const ProgramFileRead read = ReadProgramFile(path);
    return read.status == ProgramFileRead::Status::Failed &&
           read.message.find("Zugriff verweigert") != std::string::npos;
  }));
}

TEST_F(ProgramFileTest, SaveReplacesAnEarlierFileAndKeepsItsPermissions) {
  // The new text must replace all of the longer old one, the 0640 mode must survive, and only the
  // file must be left in the directory, with no temporary file.
  const std::string path = Write("alt.tvk", "alter Inhalt, viel länger als das neue Programm");
  ::chmod(path.c_str(), 0640);
  ASSERT_EQ(WriteProgramFile(path, {"PROGRAMM", "ENDE."}), "");
  EXPECT_EQ(Contents(path), ProgramFileText({"PROGRAMM", "ENDE."}));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProgramFileTest, SaveThroughASymbolicLinkReplacesTheFileItPointsTo) {
  // The link's target gets the new text, and the link stays a link rather than being replaced by a
  // file.
  const std::string target = Write("ziel.tvk", "alt");
  fs::create_symlink(target, Path("link.tvk"));
  ASSERT_EQ(WriteProgramFile(Path("link.tvk"), kNested), "");
  EXPECT_TRUE(fs::is_symlink(Path("link.tvk")));
  EXPECT_EQ(Contents(target), ProgramFileText(kNested));
}

TEST_F(ProgramFileTest, FailedSaveLeavesTheEarlierFileWhole) {
  // In the 0555 directory the unprivileged child cannot create entries. The save must report
  // "Zugriff verweigert" with the path, and it must leave the old contents and no other entry.
  const std::string path = Write("alt.tvk", "alter Inhalt\n");
  ::chmod(dir_.c_str(), 0555);
  EXPECT_TRUE(AsUnprivileged([&] {
    const std::string message = WriteProgramFile(path, kNested);
    return message.find("\"" + path + "\"") != std::string::npos &&
           message.find("Zugriff verweigert") != std::string::npos;
  }));
  EXPECT_EQ(Contents(path), "alter Inhalt\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProgramFileTest, SaveIntoAMissingDirectoryOrOverADirectoryFails) {
  fs::create_directory(Path("ordner"));
  // A path under a missing directory and a path that is a directory both fail with the quoted
  // path; the directory stays, and nothing else appears.
  for (const std::string& path : {Path("fehlt/p.tvk"), Path("ordner")}) {
    const std::string message = WriteProgramFile(path, kNested);
    EXPECT_NE(message.find("\"" + path + "\" kann nicht gespeichert werden"), std::string::npos)
        << message;
  }
  EXPECT_TRUE(fs::is_directory(Path("ordner")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A line longer than the program list and the output window can show at once is refused,
// naming its line in the file; the limit counts characters, so umlauts count once.
TEST_F(ProgramFileTest, OverlongLineIsRefusedByTheLoaderAndTheSaver) {
  // longest has exactly kMaxLineChars characters: ten for " Schreibe " and kMaxLineChars - 10 x.
  // The ü version has the same count in more bytes and still loads.
  std::string umlauts;
  for (int i = 0; i < kMaxLineChars - 10; ++i) umlauts += "ü";
  const std::string longest = " Schreibe " + std::string(kMaxLineChars - 10, 'x');
  for (const std::string& line : {longest, " Schreibe " + umlauts}) {
    const ProgramFileRead read =
        ReadProgramFile(Write("p.tvk", ProgramFileText({"PROGRAMM", line, "ENDE."})));
    ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded) << read.message;
    EXPECT_EQ(read.lines.at(1), line);
  }

  const ProgramLines tooLong = {"PROGRAMM", " Zahl = 1", longest + "x", "ENDE."};
  const std::string path = Write("lang.tvk", ProgramFileText(tooLong));
  const ProgramFileRead read = ReadProgramFile(path);
  EXPECT_EQ(read.status, ProgramFileRead::Status::Failed);
  EXPECT_NE(read.message.find("\"" + path + "\""), std::string::npos) << read.message;
  EXPECT_NE(read.message.find("Zeile 12 ist länger als 1000 Zeichen"), std::string::npos)
      << read.message;

  const std::string message = WriteProgramFile(Path("neu.tvk"), tooLong);
  EXPECT_NE(message.find("Zeile 12 ist länger als 1000 Zeichen"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(Path("neu.tvk")));
}

// A program whose file would have this many lines (header included), or this many
ProgramLines ProgramOfFileLines(std::size_t fileLines) {
  // Nine of the file lines are the header, so the program gets fileLines - 9 lines; PROGRAMM and
  // ENDE. both fit only from 11 file lines on.
  ProgramLines lines(fileLines - 9, " Zahl + 1");
  lines.front() = "PROGRAMM";
  lines.back() = "ENDE.";
  return lines;
}
// characters, its lines filled with `fill`.
ProgramLines ProgramOfFileChars(std::size_t fileChars, const std::string& fill = "x") {
  ProgramLines lines = {"PROGRAMM", "ENDE."};
  // The empty program's text is ASCII, so its bytes equal its characters.
  std::size_t size = ProgramFileText(lines).size();
  // Each added line costs lineChars characters, lineChars - 1 fills plus its line feed, and the
  // cap keeps a line within kMaxLineChars. size counts each fill once whatever its bytes. With 5
  // characters left, a line of four fills ends exactly at fileChars; with 1 left, the line is
  // empty.
  while (size < fileChars) {
    const std::size_t lineChars =
        std::min(fileChars - size, static_cast<std::size_t>(kMaxLineChars) + 1);
    std::string line;
    for (std::size_t i = 1; i < lineChars; ++i) line += fill;
    lines.insert(lines.end() - 1, line);
    size += lineChars;
  }
  return lines;
}

// The saver checks the limits the way the loader does, so that every program it saves
// can be opened again; a refused save names the limit and writes nothing.
TEST_F(ProgramFileTest, SaverRefusesWhatTheLoaderWouldRefuse) {
  // The programs at exactly the line or character limit must save and load back, whether their
  // fill takes one, two or four bytes; one more line or character must be refused with the limit
  // named and no file written.
  const struct {
    const char* name;
    ProgramLines lines;
    const char* limit;  // nullptr: saves and loads back
  } cases[] = {
      {"most lines", ProgramOfFileLines(kMaxProgramFileLines), nullptr},
      {"one line more", ProgramOfFileLines(kMaxProgramFileLines + 1), "höchstens 20000 Zeilen"},
      {"most characters", ProgramOfFileChars(kMaxProgramFileChars), nullptr},
      {"most characters, umlauts", ProgramOfFileChars(kMaxProgramFileChars, "ü"), nullptr},
      {"most characters, four bytes each", ProgramOfFileChars(kMaxProgramFileChars, "😀"), nullptr},
      {"one character more", ProgramOfFileChars(kMaxProgramFileChars + 1),
       "höchstens 1048576 Zeichen"},
  };
  for (const auto& c : cases) {
    const std::string path = Path(std::string(c.name) + ".tvk");
    const std::string message = WriteProgramFile(path, c.lines);
    if (c.limit) {
      EXPECT_NE(message.find("\"" + path + "\" kann nicht gespeichert werden"), std::string::npos)
          << c.name << ": " << message;
      EXPECT_NE(message.find(c.limit), std::string::npos) << c.name << ": " << message;
      EXPECT_FALSE(fs::exists(path)) << c.name;
      continue;
    }
    ASSERT_EQ(message, "") << c.name;
    const ProgramFileRead read = ReadProgramFile(path);
    ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded) << c.name << ": " << read.message;
    EXPECT_EQ(read.lines, c.lines) << c.name;
  }
}

// The file with `lines` under a header shorter than the saver's.
std::string WithShortHeader(const ProgramLines& lines) {
  // "[Ru" passes IsProgramFileStart, so this one-line header stands in for the saver's nine,
  // making the file eight lines and headerGrowth bytes shorter than its saved form.
  std::string text = "[Ru]\n";
  for (const std::string& line : lines) (text += line) += '\n';
  return text;
}

// Every file that loads can be saved back: the loader counts the limits on the text the
// saver will write (its nine-line header in place of the file's own, line feeds, UTF-8),
// not on the file as it is. A Windows-1252 file that grows past 1 MiB as UTF-8 keeps its
// number of characters and loads.
TEST_F(ProgramFileTest, EveryFileThatLoadsCanBeSavedBack) {
  // headerGrowth is how many bytes the saver's header adds over "[Ru]\n". A program of
  // kMaxProgramFileChars + headerGrowth characters fits in this file, but not as saved.
  const std::size_t headerGrowth = ProgramFileText({}).size() - WithShortHeader({}).size();
  std::string windows1252 = "[RuVi]\r\nPROGRAMM\r\n";
  // Each line is 512 bytes with CRLF. Saved as UTF-8, its 500 bytes of 0xFC (ü) take two bytes
  // each and the line ends in LF: 1011 bytes. About 684 KiB of file thus grows past 1 MiB, while
  // the character count stays under the limit.
  while (windows1252.size() < 684 * 1024)
    windows1252 += " Schreibe " + std::string(500, '\xfc') + "\r\n";
  windows1252 += "ENDE.\r\n";
  // For the "+ 8" case: the program has kMaxProgramFileLines - 1 lines, so this file has
  // kMaxProgramFileLines lines. Saved with nine header lines it would have eight more, so the
  // loader refuses it.
  const struct {
    const char* name;
    std::string content;
    const char* limit;  // nullptr: loads
  } cases[] = {
      {"most lines as saved", WithShortHeader(ProgramOfFileLines(kMaxProgramFileLines)), nullptr},
      {"most lines in the file, more as saved",
       WithShortHeader(ProgramOfFileLines(kMaxProgramFileLines + 8)), "zu viele Zeilen"},
      {"most characters as saved", WithShortHeader(ProgramOfFileChars(kMaxProgramFileChars)),
       nullptr},
      {"fewer bytes in the file, more characters as saved",
       WithShortHeader(ProgramOfFileChars(kMaxProgramFileChars + headerGrowth)), "zu groß"},
      {"Windows-1252", windows1252, nullptr},
  };
  for (const auto& c : cases) {
    const ProgramFileRead read = ReadProgramFile(Write("p.tvk", c.content));
    if (c.limit) {
      EXPECT_EQ(read.status, ProgramFileRead::Status::Failed) << c.name;
      EXPECT_NE(read.message.find(c.limit), std::string::npos) << c.name << ": " << read.message;
      continue;
    }
    ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded) << c.name << ": " << read.message;
    // Whatever loads must save without a message and read back the same lines.
    ASSERT_EQ(WriteProgramFile(Path("gespeichert.tvk"), read.lines), "") << c.name;
    EXPECT_EQ(ReadProgramFile(Path("gespeichert.tvk")).lines, read.lines) << c.name;
  }
  // The cases lie where counting the file as it is went wrong: the file keeps 1 MiB, the
  // saved form of the program (or of the Windows-1252 file, in bytes) does not.
  EXPECT_LE(WithShortHeader(ProgramOfFileChars(kMaxProgramFileChars + headerGrowth)).size(),
            kMaxProgramFileChars);
  EXPECT_GT(ProgramFileText(ReadProgramFile(Write("p.tvk", windows1252)).lines).size(),
            kMaxProgramFileChars);
}

// Older files were written in Windows-1252 (Latin-1 and more): every byte keeps its
// character, and the loader says that it decoded the file.
TEST_F(ProgramFileTest, FileThatIsNoUtf8IsReadAsWindows1252) {
  // The five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) come out as code
  // points of the same value, as the expected text shows.
  std::string bytes;
  for (int b = 0x80; b <= 0xff; ++b) bytes += static_cast<char>(b);
  const ProgramFileRead read =
      ReadProgramFile(Write("alt.tvk", "[RuVi]\nPROGRAMM\n Schreibe " + bytes + "\nENDE.\n"));
  ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded) << read.message;
  EXPECT_TRUE(read.readAsWindows1252);
  EXPECT_EQ(read.lines.at(1),
            " Schreibe €\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"
            "\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
            "àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ");
}

// Only a file that is valid UTF-8 throughout is taken as UTF-8; one wrong sequence
// anywhere makes the whole file Windows-1252.
TEST_F(ProgramFileTest, OnlyValidUtf8IsTakenAsUtf8) {
  const struct {
    const char* name;
    std::string text;
    bool utf8;
  } cases[] = {
      {"ascii", "Zahl", true},
      {"umlauts", "Grüße", true},
      {"three bytes", "€ ✓", true},
      {"four bytes", "\xf0\x9f\x98\x80", true},
      {"latin-1 umlaut",
       "Gr\xfc\xdf"
       "e",
       false},
      {"lone continuation", "\x80", false},
      {"overlong slash", "\xc0\xaf", false},
      {"overlong three bytes", "\xe0\x80\xaf", false},
      {"surrogate", "\xed\xa0\x80", false},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
      {"cut off at the line end", "\xe2\x82", false},
  };
  // Each text sits in one line of an otherwise ASCII file, so that line alone decides the
  // decoding. Overlong forms, surrogates, code points beyond U+10FFFF and a sequence cut off at
  // the line end all mean Windows-1252. Only valid lines are compared, because the others come
  // back decoded.
  for (const auto& c : cases) {
    const std::string line = " Schreibe " + c.text;
    const ProgramFileRead read =
        ReadProgramFile(Write("p.tvk", "[RuVi]\nPROGRAMM\n" + line + "\nENDE.\n"));
    ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded) << c.name;
    EXPECT_EQ(read.readAsWindows1252, !c.utf8) << c.name;
    if (c.utf8) {
      EXPECT_EQ(read.lines.at(1), line) << c.name;
    }
  }
}

// "Ausgänge" in a Windows-1252 file must switch the outputs, and a save writes the
// program back as UTF-8 without losing a character.
TEST_F(ProgramFileTest, Windows1252ProgramRunsAndSavesAsUtf8) {
  // In Windows-1252, 0xE4 is ä, 0xFC ü, 0xDF ß and 0x80 €, so after decoding the interpreter finds
  // Ausgänge and sets the outputs to 5.
  const std::string path = Write("alt.tvk",
                                 "[RuVi]\r\nPROGRAMM\r\n Ausg\xe4nge = 5\r\n Schreibe Gr\xfc\xdf"
                                 "e \x80\r\nENDE.\r\n");
  const ProgramFileRead read = ReadProgramFile(path);
  ASSERT_EQ(read.status, ProgramFileRead::Status::Loaded) << read.message;
  const ProgramLines expected = {"PROGRAMM", " Ausgänge = 5", " Schreibe Grüße €", "ENDE."};
  EXPECT_EQ(read.lines, expected);

  testing::InterpreterFixture run;
  run.program.Replace(read.lines);
  run.RunProgram();
  EXPECT_EQ(run.devices.LastDigitalOut(), 5);

  // The save writes UTF-8, so the next read needs no Windows-1252 and gives the same lines.
  ASSERT_EQ(WriteProgramFile(path, read.lines), "");
  EXPECT_EQ(Contents(path), ProgramFileText(expected));
  const ProgramFileRead again = ReadProgramFile(path);
  EXPECT_FALSE(again.readAsWindows1252);
  EXPECT_EQ(again.lines, expected);
}

// A save killed half-way leaves its temporary file; the next save removes it.
TEST_F(ProgramFileTest, SaveAfterAKilledSaveLeavesNoTemporaryFile) {
  // The save of a program at the character limit is killed midway, leaving an extra entry. After
  // that entry is backdated, a normal save must leave prog.tvk as the only entry.
  const ProgramLines big = ProgramOfFileChars(kMaxProgramFileChars);
  ASSERT_TRUE(
      testing::KillDuringSave(dir_, "prog.tvk", [&] { WriteProgramFile(Path("prog.tvk"), big); }));
  ASSERT_FALSE(testing::OtherEntries(dir_, "prog.tvk").empty());
  testing::BackdateOthers(dir_, "prog.tvk");

  ASSERT_EQ(WriteProgramFile(Path("prog.tvk"), kNested), "");
  EXPECT_EQ(Contents(Path("prog.tvk")), ProgramFileText(kNested));
  EXPECT_EQ(testing::OtherEntries(dir_, "prog.tvk"), std::vector<std::string>{});
}

}  // namespace
}  // namespace tarvik
