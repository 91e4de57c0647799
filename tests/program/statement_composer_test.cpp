/*
 * Tests the text functions behind the program builder, all without a window. ComposeStatement and
 * ComposeCondition build a line from a page number and two field texts, and return an empty string
 * when the fields don't make a valid line. IsValidOperand is the rule for operands.
 * InsertionIndent and BlockLines decide the indent and the lines added to a program.
 * BuilderLineKey, FindBuilderPage, FieldTextsFromLine, LastWord and SecondWord take an existing
 * line back to its page and field texts.
 */
#include "program/statement_composer.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Pages 0 to 8 each build one statement, and pages 9 to 11 give an empty string. Page 3 turns a
// comma into a point ("2,5" to "2.5"). Page 8 replaces tab, CR and LF each with one blank, so
// "\r\n" becomes two blanks. Page 1 rejects 256, -1 and Hallo, and page 2 rejects 1.5, in each
// case with an empty result.
TEST(ComposeStatement, EveryPageComposesItsStatement) {
  const struct {
    int page;
    std::string a, b, statement;
  } cases[] = {
      {0, "3", "T", "Ausgang 3 = T"},
      {0, "Zufallswert", "Zahl", "Ausgang Zufallswert = Zahl"},
      {1, "OIOI", "", "Ausgänge = OIOI"},
      {1, "15", "", "Ausgänge = 15"},
      {1, "Eingänge", "", "Ausgänge = Eingänge"},
      {1, "256", "", ""},
      {1, "-1", "", ""},
      {1, "Hallo", "", ""},
      {2, "+", "1", "Zahl + 1"},
      {2, "!", "", "Zahl ! "},
      {2, "/", "1.5", ""},
      {3, "2,5", "", "Warte 2.5 Sekunden"},
      {3, "", "", "Warte  Sekunden"},
      {4, "", "", "Uhr Start"},
      {5, "", "", "Uhr Stop"},
      {6, "", "", "Neues Blatt"},
      {7, "", "", "SignalTon"},
      {8, "Es geht mir sehr gut!", "", "Schreibe Es geht mir sehr gut!"},
      {8, "eins\tzwei\r\ndrei", "", "Schreibe eins zwei  drei"},
      {9, "", "", ""},
      {10, "", "", ""},
      {11, "", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ComposeStatement(c.page, c.a, c.b), c.statement) << c.page << " " << c.a;
}

// Kinds 9 and 10 share the sub-pages, but page 7 only composes for kind 9, and the value 300 is
// rejected there. Unlike page 3 of the statements, page 6 keeps the comma in "2,5".
TEST(ComposeCondition, EverySubPageComposesItsCondition) {
  const struct {
    int kind, page;
    std::string a, b, condition;
  } cases[] = {
      {9, 0, "", "", "Tastendruck"},
      {10, 0, "", "", "Tastendruck"},
      {9, 1, "&", "255", "Zahl & 255"},
      {10, 1, "=", "abc", ""},
      {9, 2, "<", "C-Eingang", "A-Eingang < C-Eingang"},
      {10, 3, ">", "128", "B-Eingang > 128"},
      {9, 4, "=", "IOXX", "Eingänge = IOXX"},
      {10, 4, "=", "1.5", ""},
      {9, 5, "7", "I", "Eingang 7 = I"},
      {10, 6, ">", "2,5", "Zeit > 2,5 Sekunden"},
      {9, 7, "=", "10", "Durchläufe = 10"},
      {9, 7, "=", "300", ""},
      {10, 7, "=", "10", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ComposeCondition(c.kind, c.page, c.a, c.b), c.condition) << c.kind << c.page;
}

// Names and input names match without regard to ASCII case. Integers run from 0 to 255 with
// leading zeros allowed ("007"), yet "00" is rejected. Letter patterns like "oioi" and the
// nine-letter "TTTTTTTTT" pass, and so does the empty string. A digit string too long for an
// integer is rejected.
TEST(IsValidOperand, AcceptsNamesInputsSmallIntegersAndPatterns) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"Zufallswert", true}, {"zahl", true},
      {"A-Eingang", true},   {"d-eingang", true},
      {"Eingänge", true},    {"Eingang 3", true},
      {"Ausgänge", true},    {"0", true},
      {"1", true},           {"255", true},
      {"007", true},         {"oioi", true},
      {"TTTTTTTTT", true},   {"", true},
      {"256", false},        {"-1", false},
      {"1.5", false},        {"abc", false},
      {"00", false},         {"Hallo", false},
      {"E-Eingang", true},   {"99999999999999999999", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidOperand(c.text), c.valid) << c.text;
}

// following is the line the new line goes above. ENDE. and ordinary lines give their own indent.
// Bis, Sonst and EndeWenn close a block, so they give one tab more than their own indent, putting
// the new line inside the block: " \tSonst" gives " \t\t".
TEST(InsertionIndent, ClosingLinesOfABlockTakeTheNewLineInside) {
  const struct {
    std::string following, indent;
  } cases[] = {
      {"ENDE.", " "},        {" Uhr Start", " "},          {" Bis Tastendruck", " \t"},
      {" \tSonst", " \t\t"}, {" \t\tEndeWenn", " \t\t\t"}, {" \tWenn Zahl = 1 Dann", " \t"},
  };
  for (const auto& c : cases) EXPECT_EQ(InsertionIndent(c.following), c.indent) << c.following;
}

// Both the opening line and the closing line take the given indent. The conditional adds Sonst
// between them at that same indent.
TEST(BlockLines, LoopAndConditionalShareTheIndentOfThePlace) {
  EXPECT_EQ(BlockLines(kLoopPage, "Tastendruck", " \t"),
            (std::vector<std::string>{" \tWiederhole", " \tBis Tastendruck"}));
  EXPECT_EQ(BlockLines(kConditionalPage, "Zahl = 128", " "),
            (std::vector<std::string>{" Wenn Zahl = 128 Dann", " Sonst", " EndeWenn"}));
}

TEST(EditLineInBuilder, LineFindsItsPageAndFieldTexts) {
  // The captions are the statement pages in order plus "RUN". Lines that open or close a block,
  // and ENDE., find no page (-1).
  std::vector<std::string> captions;
  for (const BuilderPage& page : StatementPages()) captions.push_back(page.caption);
  captions.push_back("RUN");
  const struct {
    std::string line;
    int page;
    std::vector<std::string> fields;
  } cases[] = {
      {" \tAusgang 3 = T", 0, {"3", "T"}},
      {" Ausgänge = OIOI", 1, {"OIOI"}},
      {" Zahl + Zufallswert", 2, {"+", "ZUFALLSWERT"}},
      {" Warte 2.5 Sekunden", 3, {"2.5"}},
      {" Warte  Sekunden", 3, {""}},
      {" Uhr Stop", 5, {}},
      {" Schreibe Es geht mir gut!", 8, {"GUT!"}},
      {" Wenn Zahl = 1 Dann", -1, {}},
      {" \tWiederhole", -1, {}},
      {" Bis Tastendruck", -1, {}},
      {"ENDE.", -1, {}},
  };
  // Fields are read from the key, so they come out upper case ("ZUFALLSWERT"). On page 8 only the
  // last word, "GUT!", is returned as the field.
  for (const auto& c : cases) {
    const std::string key = BuilderLineKey(c.line);
    const int page = FindBuilderPage(key, captions);
    EXPECT_EQ(page, c.page) << c.line;
    if (page >= 0) {
      EXPECT_EQ(FieldTextsFromLine(key, StatementPages()[page]), c.fields) << c.line;
    }
  }
}

// LastWord returns an empty word for a line with no blank, a line starting with a blank, or a line
// ending in a blank.
TEST(EditLineInBuilder, WordsAreSplitAtSingleBlanks) {
  EXPECT_EQ(LastWord("AUSGANG 3 = T"), "T");
  EXPECT_EQ(LastWord("SIGNALTON"), "");
  EXPECT_EQ(LastWord(" X"), "");
  EXPECT_EQ(LastWord("ZAHL ! "), "");
  EXPECT_EQ(SecondWord("AUSGANG 3 = T"), "3");
  EXPECT_EQ(SecondWord("SCHREIBE HALLO"), "HALLO");
  EXPECT_EQ(SecondWord("SIGNALTON"), "");
  // The key drops the leading blanks and tabs and upper-cases only ASCII letters, so ä stays lower
  // case.
  EXPECT_EQ(BuilderLineKey(" \t\tausgänge = oioi"), "AUSGäNGE = OIOI");
}

}  // namespace
}  // namespace tarvik
