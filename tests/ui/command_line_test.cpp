#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

enum class Answer { None, Help, Version };

struct CommandLineCase {
  const char* why;
  std::vector<const char*> arguments;  // after the program name
  Answer expected;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AnswersOnlyTheInformationOptions) {
  std::vector<const char*> argv = {"tarvik"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const auto answer = InformationRequested(static_cast<int>(argv.size()), argv.data());
  switch (GetParam().expected) {
    case Answer::None:
      EXPECT_FALSE(answer.has_value());
      break;
    case Answer::Help:
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(*answer, kHelpText);
      break;
    case Answer::Version:
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(*answer, std::string("tarvik ") + kVersion + "\n");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        CommandLineCase{"no argument opens the window", {}, Answer::None},
        CommandLineCase{"a program file is loaded, not answered", {"Ampel.tvk"}, Answer::None},
        CommandLineCase{"a file name merely containing an option", {"--version.tvk"}, Answer::None},
        CommandLineCase{"options are whole arguments", {"-help"}, Answer::None},
        CommandLineCase{"long help", {"--help"}, Answer::Help},
        CommandLineCase{"short help", {"-h"}, Answer::Help},
        CommandLineCase{"version", {"--version"}, Answer::Version},
        CommandLineCase{
            "an option after a file still answers", {"Ampel.tvk", "--version"}, Answer::Version},
        CommandLineCase{"the first option asked wins", {"--version", "--help"}, Answer::Version}));

TEST(CommandLineHelp, IsGermanAndNamesTheProgramFileArgument) {
  const std::string_view help = kHelpText;
  EXPECT_EQ(help.substr(0, help.find('\n')), "Aufruf: tarvik [Programmdatei]");
  for (const char* part : {"  Programmdatei  ", "(.tvk)", "-h, --help", "--version", "tarvik.ini"})
    EXPECT_NE(help.find(part), std::string_view::npos) << part;
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace tarvik
