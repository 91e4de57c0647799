/*
 * Checks ComposeSchreibe, which turns a SCHREIBE program line into the text to show, the LCD row
 * and three recorder toggles. The words it resolves come from testing::FakeValues (ZAHL gives 5,
 * A-EINGANG gives 100). Also checks CutToLineLength and FormatSeconds, which ComposeSchreibe's
 * output depends on.
 */
#include "program/schreibe.h"

#include <gtest/gtest.h>

#include "tests/program/fake_values.h"

namespace tarvik {
namespace {

TEST(Schreibe, WordsAfterTheKeywordEachWithABlank) {
  // Each case has t, the whole program line with its indent; line, the expected text, where every
  // word is followed by one blank; and row, the expected lcdRow. A line with only the keyword
  // still yields a single blank.
  const struct {
    const char* t;
    const char* line;
    int row;
  } cases[] = {
      {" SCHREIBE HALLO WELT", "HALLO WELT ", 1},
      {" SCHREIBE 0 HALLO", " HALLO ", 0},
      {" SCHREIBE A  B", "A  B ", 1},  // an empty word gives an extra blank
      {" SCHREIBE EINGANG 3 EINGANG 2 EINGANG 3", "1 0 1 ", 1},
      {" SCHREIBE ZAHL", "5 ", 1},
      {" SCHREIBE Zahl", "5 ", 1},  // value words ignore ASCII case
      {" SCHREIBE ZAHLEN", "ZAHLEN ", 1},
      {" SCHREIBE A-EINGANG B-EINGANG", "100 200 ", 1},
      {" SCHREIBE EINGäNGE EINGÄNGE", "10 10 ", 1},  // compared up to the umlaut
      {" SCHREIBE EINGANGE", "EINGANGE ", 1},
      {" SCHREIBE ZUFALLSWERT", "42 ", 1},
      {" SCHREIBE ZEIT", "1.5 ", 1},
      {"\tSCHREIBE DURCHLäUFE", "3 ", 1},
      {" SCHREIBE HALLO WELT, ANALOG A = A-EINGANG", "HALLO WELT, ANALOG A = 100 ", 1},
      {" SCHREIBE ENDE.", "ENDE. ", 1},
      {" SCHREIBE ", " ", 1},
  };
  for (const auto& c : cases) {
    // A fresh FakeValues for each case keeps every case reading the same values. Within one case,
    // EINGANG 3 reads 1 both times while EINGANG 2 reads 0.
    testing::FakeValues values;
    const SchreibeOutput out = ComposeSchreibe(c.t, values);
    EXPECT_EQ(out.line, c.line) << c.t;
    EXPECT_EQ(out.lcdRow, c.row) << c.t;
  }
}

// Each recorder name sets only its own toggle, and two names in one line set both.
TEST(Schreibe, RecorderNamesToggleTheirRecorder) {
  testing::FakeValues values;
  const SchreibeOutput yt = ComposeSchreibe(" SCHREIBE TY-SCHREIBER AN", values);
  EXPECT_TRUE(yt.toggleYt);
  EXPECT_FALSE(yt.toggleXy || yt.toggleBit);
  const SchreibeOutput both = ComposeSchreibe(" SCHREIBE XY-SCHREIBER BIT-SCHREIBER", values);
  EXPECT_TRUE(both.toggleXy && both.toggleBit);
  EXPECT_FALSE(both.toggleYt);
}

// The output window lays out an unbroken line in a time that grows with the square of
// its length: longer lines are cut, at a character boundary, and end in "…".
TEST(Schreibe, LinesLongerThanTheWindowShowsAtOnceAreCut) {
  const std::string x1000(kMaxLineChars, 'X');
  std::string umlauts;
  // Each ä is one character but more than one byte, so this case only passes if the limit counts
  // characters and the cut never splits one.
  for (int i = 0; i < kMaxLineChars; ++i) umlauts += "ä";
  const struct {
    std::string line;
    std::string shown;
  } cases[] = {
      {x1000, x1000},     {x1000 + "Y", x1000 + "…"},
      {umlauts, umlauts}, {umlauts + "ä", umlauts + "…"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CutToLineLength(c.line), c.shown) << c.line.size();

  // ComposeSchreibe cuts its result too, so a 200000-character word comes back as kMaxLineChars Ws
  // plus the ellipsis.
  testing::FakeValues values;
  EXPECT_EQ(ComposeSchreibe(" SCHREIBE " + std::string(200000, 'W'), values).line,
            std::string(kMaxLineChars, 'W') + "…");
}

// No trailing zeros and no exponent: 4000000 stays all digits and 0.001 keeps its leading zero.
TEST(Schreibe, SecondsInShortestDecimalForm) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "0"}, {1.5, "1.5"}, {2.345, "2.345"}, {4000000, "4000000"}, {0.001, "0.001"}};
  for (const auto& c : cases) EXPECT_EQ(FormatSeconds(c.seconds), c.text);
}

}  // namespace
}  // namespace tarvik
