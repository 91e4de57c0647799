/*
 * Tests the command-line layer that runs before any window opens. AnswerToArguments turns
 * argc/argv into an optional answer, with a text and an exit status, for help, version, unknown
 * options or "--auswerten" without a file; no answer means the window opens. FilesToOpen splits
 * the arguments into the program file and the files to evaluate. GraphicalSessionMissing reads a
 * null-terminated environment array. AnswerBeforeWindow checks the options first and the session
 * second.
 */
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

// The kind of answer a case expects; None means no answer, so the window opens.
enum class Answer { None, Help, Version, Unknown, NoFile };

struct CommandLineCase {
  const char* why;
  std::vector<const char*> arguments;  // after the program name
  Answer expected;
  // Compared only for Answer::Unknown, where the answer must name exactly this argument.
  const char* unknown = "";  // the option named as unknown
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AnswersOptionsAndOpensTheWindowForFiles) {
  // Puts the program name first, as main receives it, so the case lists only what follows.
  std::vector<const char*> argv = {"tarvik"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const auto answer = AnswerToArguments(static_cast<int>(argv.size()), argv.data());
  switch (GetParam().expected) {
    case Answer::None:
      EXPECT_FALSE(answer.has_value());
      break;
    case Answer::Help:
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(answer->text, kHelpText);
      EXPECT_EQ(answer->exitStatus, 0);
      break;
    case Answer::Version:
      ASSERT_TRUE(answer.has_value());
      // Version text: "tarvik ", the version and a newline, then the licence text.
      EXPECT_EQ(answer->text, std::string("tarvik ") + kVersion + "\n" + std::string(kLicenceText));
      EXPECT_EQ(answer->exitStatus, 0);
      break;
    case Answer::NoFile:
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(answer->text,
                "tarvik: „--auswerten“ braucht mindestens eine Datei\n" + std::string(kHelpText));
      EXPECT_EQ(answer->exitStatus, 2);
      break;
    case Answer::Unknown:
      ASSERT_TRUE(answer.has_value());
      // An unknown option is named inside German quotes, then the help follows, and the exit
      // status is 2.
      EXPECT_EQ(answer->text, std::string("tarvik: unbekannte Option „") + GetParam().unknown +
                                  "“\n" + std::string(kHelpText));
      EXPECT_EQ(answer->exitStatus, 2);
      break;
  }
}

// Rules the cases pin down: whichever option comes first decides, file names never answer, an
// option must match the whole argument with nothing glued on, and after "--auswerten" an option
// does not count as a file.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        CommandLineCase{"no argument opens the window", {}, Answer::None},
        CommandLineCase{"a program file is loaded, not answered", {"Ampel.tvk"}, Answer::None},
        CommandLineCase{"a file name merely containing an option", {"version--.tvk"}, Answer::None},
        CommandLineCase{"long help", {"--help"}, Answer::Help},
        CommandLineCase{"short help", {"-h"}, Answer::Help},
        CommandLineCase{"version", {"--version"}, Answer::Version},
        CommandLineCase{
            "an option after a file still answers", {"Ampel.tvk", "--version"}, Answer::Version},
        CommandLineCase{"the first option asked wins", {"--version", "--help"}, Answer::Version},
        CommandLineCase{
            "a mistyped option", {"--unknown-option"}, Answer::Unknown, "--unknown-option"},
        CommandLineCase{"options are whole arguments", {"-help"}, Answer::Unknown, "-help"},
        CommandLineCase{"an option's name with more behind it",
                        {"--version.tvk"},
                        Answer::Unknown,
                        "--version.tvk"},
        CommandLineCase{"no value glued to an option", {"--help=x"}, Answer::Unknown, "--help=x"},
        CommandLineCase{"a lone dash reads no standard input", {"-"}, Answer::Unknown, "-"},
        CommandLineCase{
            "an unknown option after a file", {"Ampel.tvk", "-x"}, Answer::Unknown, "-x"},
        CommandLineCase{
            "an unknown option before help decides", {"-x", "--help"}, Answer::Unknown, "-x"},
        CommandLineCase{"help before an unknown option decides", {"--help", "-x"}, Answer::Help},
        CommandLineCase{
            "files to evaluate open the window", {"--auswerten", "a.csv", "b.csv"}, Answer::None},
        CommandLineCase{"a program file and files to evaluate",
                        {"Ampel.tvk", "--auswerten", "a.csv"},
                        Answer::None},
        CommandLineCase{"evaluating needs a file", {"--auswerten"}, Answer::NoFile},
        CommandLineCase{
            "an option is no file to evaluate", {"--auswerten", "--help"}, Answer::NoFile},
        CommandLineCase{"an option after the files still answers",
                        {"--auswerten", "a.csv", "--version"},
                        Answer::Version}));

// The first plain argument is the program file and a second one goes nowhere; every argument after
// "--auswerten" is a file to evaluate.
TEST(CommandLineFiles, TheProgramFileAndTheFilesToEvaluate) {
  const struct {
    std::vector<std::string> arguments;
    std::string program;
    std::vector<std::string> analysis;
  } cases[] = {
      {{}, "", {}},
      {{"Ampel.tvk", "Zweites.tvk"}, "Ampel.tvk", {}},
      {{"--auswerten", "a.csv", "b.csv"}, "", {"a.csv", "b.csv"}},
      {{"Ampel.tvk", "--auswerten", "a.csv"}, "Ampel.tvk", {"a.csv"}},
  };
  for (const auto& c : cases) {
    // For the second case, the program is "Ampel.tvk" and the analysis list stays empty, so
    // "Zweites.tvk" is dropped.
    const StartFiles files = FilesToOpen(c.arguments);
    EXPECT_EQ(files.program, c.program);
    EXPECT_EQ(files.analysis, c.analysis);
  }
}

TEST(CommandLineHelp, IsGermanAndNamesTheProgramFileArgument) {
  const std::string_view help = kHelpText;
  // The help's first line must be exactly the usage line, and each listed part must appear
  // somewhere in the help.
  EXPECT_EQ(help.substr(0, help.find('\n')),
            "Aufruf: tarvik [Programmdatei | Versuch] [--auswerten DATEI …]");
  for (const char* part : {"  Programmdatei  ", "(.tvk)", "  --auswerten DATEI …\n", "CSV-Dateien",
                           "-h, --help", "--version", "tarvik.ini"})
    EXPECT_NE(help.find(part), std::string_view::npos) << part;
  EXPECT_EQ(help.back(), '\n');
}

// The first line stays "tarvik X.Y.Z" alone: scripts cut the version from it.
TEST(CommandLineVersion, NamesTheLicenceBelowTheVersionLine) {
  // Scripts cut the version from the first line, so the licence may only follow below it.
  const std::string text = VersionAnswer().text;
  EXPECT_EQ(text.substr(0, text.find('\n')), std::string("tarvik ") + kVersion);
  for (const char* part :
       {"GPLv3+", "GNU GPL Version 3 oder neuer", "freie Software", "KEINE GARANTIE"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(text.back(), '\n');
}

struct SessionCase {
  const char* why;
  // Written without the closing null pointer; the test adds it before the call.
  std::vector<const char*> environment;  // without the closing null pointer
  bool missing;
};

class GraphicalSessionTest : public testing::TestWithParam<SessionCase> {};

TEST_P(GraphicalSessionTest, IsMissingOnlyWithoutAnyDisplayOrChosenPlatform) {
  std::vector<const char*> environment = GetParam().environment;
  // The terminating null pointer makes the array an environ-style list that
  // GraphicalSessionMissing can walk to its end.
  environment.push_back(nullptr);
  EXPECT_EQ(GraphicalSessionMissing(environment.data()), GetParam().missing);
}

// A session counts as present if DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set to a non-empty
// value. The variable's name must match whole, and text inside another variable's value does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Environments, GraphicalSessionTest,
    testing::Values(
        SessionCase{"an empty environment", {}, true},
        SessionCase{
            "a console login", {"HOME=/home/lehrer", "TERM=linux", "LANG=de_DE.UTF-8"}, true},
        SessionCase{"an X session", {"HOME=/home/lehrer", "DISPLAY=:0"}, false},
        SessionCase{"X forwarded over ssh", {"DISPLAY=localhost:10.0"}, false},
        SessionCase{"a Wayland session", {"WAYLAND_DISPLAY=wayland-0"}, false},
        SessionCase{"an empty DISPLAY names no display", {"DISPLAY=", "WAYLAND_DISPLAY="}, true},
        SessionCase{"a platform chosen for Qt", {"QT_QPA_PLATFORM=offscreen"}, false},
        SessionCase{"an empty platform choice", {"QT_QPA_PLATFORM="}, true},
        SessionCase{"names that only contain DISPLAY", {"XDISPLAY=:0", "DISPLAYS=:0"}, true},
        SessionCase{"a value that only looks like DISPLAY", {"OLD=DISPLAY=:0"}, true}));

// The options come first: help and version need no display.
TEST(AnswerBeforeWindow, AnswersOptionsThenTheMissingSession) {
  const char* noSession[] = {"HOME=/root", nullptr};
  const char* xSession[] = {"DISPLAY=:0", nullptr};
  const char* version[] = {"tarvik", "--version"};
  const char* file[] = {"tarvik", "Ampel.tvk"};

  // "--version" answers with status 0 even when there is no display at all.
  const auto versionAnswer = AnswerBeforeWindow(2, version, noSession);
  ASSERT_TRUE(versionAnswer.has_value());
  EXPECT_EQ(versionAnswer->exitStatus, 0);

  // A file argument with no session gets kNoSessionText and status 1 instead of an attempt to open
  // a window.
  const auto missing = AnswerBeforeWindow(2, file, noSession);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->text, kNoSessionText);
  EXPECT_EQ(missing->exitStatus, 1);

  // With DISPLAY set and only a file given, there is nothing to answer, so the window opens.
  EXPECT_FALSE(AnswerBeforeWindow(2, file, xSession).has_value());
}

}  // namespace
}  // namespace tarvik
