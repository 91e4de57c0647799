#include "program/program_editing.h"

#include <gtest/gtest.h>

#include "program/language.h"

namespace tarvik {
namespace {

using Lines = ProgramDocument::Lines;

// A statement text that makes a stored line of `chars` characters at depth `depth`
// (the blank and the TABs count), written with two-byte "ä" where `umlauts`.
std::string TextForLineOf(int chars, int depth, bool umlauts = false) {
  const int textChars = chars - 1 - depth;
  std::string text = "Schreibe ";
  for (int i = CharCount(text); i < textChars; ++i) text += umlauts ? "ä" : "x";
  return text;
}

TEST(InsertProgramLine, LinesUpToTheLongestShownAtOnceOnly) {
  const struct {
    int chars;
    int depth;
    bool umlauts;
    bool inserted;
  } cases[] = {
      {kMaxLineChars, 0, false, true},
      {kMaxLineChars + 1, 0, false, false},
      {kMaxLineChars, 0, true, true},  // characters count, not bytes
      {kMaxLineChars + 1, 0, true, false},
      {kMaxLineChars, 2, false, true},  // inside a loop in a loop: the TABs count too
      {kMaxLineChars + 1, 2, false, false},
  };
  for (const auto& c : cases) {
    ProgramDocument program(Lines{"PROGRAMM", " Wiederhole", " \tWiederhole", " \t\tZahl + 1",
                                  " \tBis Tastendruck", " Bis Tastendruck", "ENDE."});
    const int before = c.depth == 0 ? 6 : 3;  // the place decides the depth
    const int next = InsertProgramLine(program, before, TextForLineOf(c.chars, c.depth, c.umlauts));
    EXPECT_EQ(next, c.inserted ? before + 1 : before) << c.chars << " " << c.depth;
    EXPECT_EQ(program.LineCount(), c.inserted ? 8 : 7) << c.chars << " " << c.depth;
    if (c.inserted) {
      EXPECT_EQ(CharCount(program.Line(before)), c.chars);
    }
  }
}

TEST(InsertProgramBlock, TooLongConditionInsertsNoneOfTheBlock) {
  ProgramDocument program(Lines{"PROGRAMM", "ENDE."});
  const std::string condition = "Zahl = " + std::string(kMaxLineChars, 'O');
  EXPECT_EQ(InsertProgramBlock(program, 1, 10, condition), 1);
  EXPECT_EQ(program.lines(), (Lines{"PROGRAMM", "ENDE."}));
  EXPECT_EQ(InsertProgramBlock(program, 1, 10, "Zahl = OIOI"), 2);
  EXPECT_EQ(program.lines(),
            (Lines{"PROGRAMM", " Wenn Zahl = OIOI Dann", " Sonst", " EndeWenn", "ENDE."}));
}

}  // namespace
}  // namespace tarvik
