/*
 * Checks, one helper at a time, the language functions the interpreter is built on. FakeValues
 * supplies the device readings; the helpers cover statement text and indent depth, character
 * counts and byte slices, bit patterns, the Zahl operators, operand values, conditions and Warte
 * times. The tables pin down the edge cases: results kept to eight bits, invalid operands reading
 * -1, and a later matching test overriding an earlier one.
 */
#include "program/language.h"

#include <gtest/gtest.h>

#include "tests/program/fake_values.h"

namespace tarvik {
namespace {

// Only ASCII letters are upper-cased, so ä stays as it is. The leading blank and TABs shrink to
// one character, while the depth counts every TAB in the line, so "Schreibe a\tb" under one TAB
// gives 2.
TEST(StatementText, UpperCasesAsciiOnlyAndCutsIndentToOneCharacter) {
  const struct {
    const char* line;
    const char* text;
    int depth;
  } cases[] = {
      {"PROGRAMM", "PROGRAMM", 0},
      {" Zahl + 1", " ZAHL + 1", 0},
      {" \t\tAusgänge = Zahl", "\tAUSGäNGE = ZAHL", 2},
      {" \tSchreibe a\tb", "\tSCHREIBE A\tB", 2},  // every TAB counts for the depth
      {"Durchläufe Ä", "DURCHLäUFE Ä", 0},
      {"   ", " ", 0},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StatementText(c.line), c.text) << c.line;
    EXPECT_EQ(IndentDepth(c.line), c.depth) << c.line;
  }
}

TEST(CharCount, CountsCharactersNotBytes) {
  EXPECT_EQ(CharCount(""), 0);
  EXPECT_EQ(CharCount(" \tZahl"), 6);
  // ä takes two bytes and … three, so these 13 bytes make 10 characters.
  EXPECT_EQ(CharCount("Ausgänge …"), 10);
}

// Positions are 1-based bytes: ä takes bytes 6 and 7, so the pattern starts at 14, and a length of
// 11 is cut at the end. A start of 0 or past the end gives an empty string.
TEST(Slice, CountsBytesFromOneAndStopsAtTheEnd) {
  EXPECT_EQ(Slice(" AUSGäNGE = OIOI", 14, 11), "OIOI");  // ä counts two bytes
  EXPECT_EQ(Slice("ABC", 3, 5), "C");
  EXPECT_EQ(Slice("ABC", 4, 5), "");
  EXPECT_EQ(Slice("ABC", 0, 5), "");
}

TEST(BitPattern, RightmostCharacterActsOnBitZero) {
  const struct {
    int base;
    const char* pattern;
    int result;
  } cases[] = {
      {255, "OIOI", 245},   {5, "IO", 6},        {0x0F, "TTTTTTTT", 0xF0},
      {0xA5, "", 0xA5},     {0, "IOOOOOOOO", 0}, {0b1010, "XXXX", 0b1010},
      {0, "IXXXXXXX", 128},
  };
  for (const auto& c : cases) EXPECT_EQ(ApplyBitPattern(c.base, c.pattern), c.result) << c.pattern;
  EXPECT_TRUE(IsBitPattern(""));
  EXPECT_TRUE(IsBitPattern("OITX"));
  EXPECT_FALSE(IsBitPattern("OIA"));
  EXPECT_FALSE(IsBitPattern(" OI"));
}

// Only the low eight bits of each result stay: 3 * 2147483647 gives 253, and 7 / -2 = -3 gives
// 253. '!' on 5 gives 250, Zahl inverted. A shift by 257 acts like 1 and 264 like 8, so only the
// low eight bits of the count matter. An unknown operator or division by zero leaves Zahl.
TEST(ZahlOperators, KeepTheLowEightBits) {
  const struct {
    char op;
    int zahl;
    long long w;
    int result;
  } cases[] = {
      {'=', 0, -1, 255},       {'+', 0, 300, 44},         {'-', 0, 1, 255},
      {'*', 16, 16, 0},        {'*', 3, 2147483647, 253}, {'/', 7, 0, 7},
      {'/', 7, 2, 3},          {'/', 7, -2, 253},         {'&', 0xF0, 0x3C, 0x30},
      {'|', 0xF0, 0x0F, 0xFF}, {'~', 0xFF, 0x0F, 0xF0},   {'!', 5, 99, 250},
      {'>', 128, 3, 16},       {'>', 255, 8, 0},          {'<', 1, 7, 128},
      {'<', 1, 8, 0},          {'<', 1, 264, 0},          {'<', 1, 257, 2},
      {'?', 9, 1, 9},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyZahlOperator(c.op, c.zahl, c.w), c.result) << c.op << " " << c.w;
  for (char op : std::string("=+-*/&|~!><")) EXPECT_TRUE(IsZahlOperator(op)) << op;
  EXPECT_FALSE(IsZahlOperator('?'));
  EXPECT_FALSE(IsZahlOperator('\0'));
}

// The expectations imply FakeValues gives Zahl 5, inputs A 100 and B 200, Zufallswert 42, input
// byte 10 and outputs 0x81; bit 3 of 10 is 1, bit 2 is 0. A later match overrides an earlier one,
// so "ZAHL A-EINGANG" gives 100. A doubled sign, "12X", a value beyond int and the empty operand
// read -1.
TEST(OperandValue, LastMatchingTestWins) {
  const struct {
    const char* operand;
    int value;
  } cases[] = {
      {"ZAHL", 5},
      {"A-EINGANG", 100},
      {"B-EINGANG", 200},
      {"C-EINGANG", -1},
      {"ZUFALLSWERT", 42},
      {"EINGäNGE", 10},
      {"AUSGäNGE", 0x81},
      {"EINGANG 3", 1},
      {"EINGANG 2", 0},
      {"ZAHL A-EINGANG", 100},
      {"0ABC", 0},
      {"-17", -17},
      {"+5", 5},
      {"+-5", -1},
      {"+", -1},
      {"++5", -1},
      {"12X", -1},
      {"2147483648", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    testing::FakeValues values;
    EXPECT_EQ(OperandValue(c.operand, values), c.value) << c.operand;
    EXPECT_EQ(values.reseeds, 1) << "every operand re-seeds the random generator";
  }
}

// Each device name in the operand is its own test, and each one reads its device.
TEST(OperandValue, EveryDeviceTestReadsAfresh) {
  testing::FakeValues values;
  OperandValue("A-EINGANG B-EINGANG EINGANG 1", values);
  EXPECT_EQ(values.reads, 3);
}

// A valid bit pattern, the empty one included, is applied to the base; anything else is read as an
// operand.
TEST(OperandValue, PatternBeforeOperand) {
  testing::FakeValues values;
  EXPECT_EQ(PatternOrOperand(5, "IO", values), 6);
  EXPECT_EQ(PatternOrOperand(5, "", values), 5);
  EXPECT_EQ(PatternOrOperand(5, "ZAHL", values), 5);
}

// Against FakeValues (Zahl 5, input byte 10, input A 100, Zeit 1.5 s, 3 passes), & and | hold on a
// nonzero result, so 5 & 2 fails. An input bit compares with O/I or 0/1, while X, bit 9, an
// unknown operator or junk never hold.
TEST(Conditions, TestsInTheirFixedOrder) {
  const struct {
    const char* condition;
    bool ctrl;
    bool holds;
  } cases[] = {
      {"TASTENDRUCK", true, true},
      {"TASTENDRUCK", false, false},
      {"ZAHL = 5", false, true},
      {"ZAHL < 6", false, true},
      {"ZAHL > 5", false, false},
      {"ZAHL & 4", false, true},
      {"ZAHL & 2", false, false},
      {"ZAHL | 0", false, true},
      {"ZAHL ~ 5", false, false},
      {"ZAHL ? 5", false, false},
      {"ZAHL = XXXI", false, true},  // the pattern applied to Zahl itself
      {"  ZAHL   =   5", false, true},
      {"ZAHL = A-EINGANG", false, true},   // compares input A with input A
      {"ZAHL < A-EINGANG", false, false},  // 100 < 100, not 5 < 100
      {"A-EINGANG > 99", false, true},
      {"B-EINGANG = 200", false, true},
      {"EINGäNGE = 10", false, true},
      {"EINGANG 1 = I", false, true},
      {"EINGANG 0 = I", false, false},
      {"EINGANG 0 = O", false, true},
      {"EINGANG 0 = 0", false, true},
      {"EINGANG 3 = 1", false, true},
      {"EINGANG 9 = I", false, false},
      {"EINGANG 1 = X", false, false},
      {"ZEIT > 1 SEKUNDEN", false, true},
      {"ZEIT = 1.5 SEKUNDEN", false, true},
      {"ZEIT < 2,5 SEKUNDEN", false, false},  // a comma is no decimal point here
      {"ZEIT ! 1 SEKUNDEN", false, true},
      {"DURCHLäUFE = 3", false, true},
      {"DURCHLäUFE > 3", false, false},
      {"", false, false},
      {"JUNK", true, false},
  };
  for (const auto& c : cases) {
    testing::FakeValues values;
    values.ctrl = c.ctrl;
    EXPECT_EQ(EvaluateCondition(c.condition, values), c.holds) << c.condition;
  }
}

// Only blanks separate words, a TAB stays inside a word, and words past the fourth are dropped.
TEST(Conditions, WordsAtRunsOfBlanksAtMostFour) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(ConditionWords("  A  B\tC D E F"), (Words{"A", "B\tC", "D", "E"}));
  EXPECT_EQ(ConditionWords("   "), Words{});
}

// The word before the last is the time, and here a comma counts as a decimal point. Zero, negative
// or non-numeric times give no wait, and so does "WARTE 2", whose word before the last is WARTE. A
// huge time is capped at 2147483647 ms.
TEST(Warte, SecondToLastWordInMilliseconds) {
  const struct {
    const char* statement;
    std::optional<int> ms;
  } cases[] = {
      {" WARTE 0.5 SEKUNDEN", 500},
      {" WARTE 2,5 SEKUNDEN", 2500},
      {"\tWARTE 1 SEKUNDEN", 1000},
      {" WARTE 0 SEKUNDEN", {}},
      {" WARTE  SEKUNDEN", {}},
      {" WARTE", {}},
      {" WARTE ABC SEKUNDEN", {}},
      {" WARTE -1 SEKUNDEN", {}},
      {"WARTE 2", {}},
      {" WARTE 1e9 SEKUNDEN", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(WarteMilliseconds(c.statement), c.ms) << c.statement;
}

}  // namespace
}  // namespace tarvik
