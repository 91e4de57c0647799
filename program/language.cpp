/*
 * Statement lines are normalized by StatementText and cut with the 1-based Slice. Operand texts
 * become values through PatternOrOperand, which applies a bit pattern to a base or else falls
 * through to OperandValue. Conditions are split into words and judged by EvaluateCondition, which
 * reads devices, the clock and the pass count through ProgramValues. Numbers count only as whole
 * texts, via from_chars after StripPlusSign. Zahl arithmetic runs on 64-bit intermediates and
 * keeps the low 8 bits.
 */
#include "program/language.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "device/rounding.h"

namespace tarvik {

namespace {

bool Has(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// Left value compared with the operand word: "=", "<", ">" compare, "&", "|", "~"
// hold when the bitwise result is above 0. Only the operator word's first character
// counts.
bool CompareInteger(int left, std::string_view opWord, std::string_view operand,
                    ProgramValues& values) {
  // The operand may be a bit pattern applied to the left value: with left 5, "IO" clears bit 0 and
  // sets bit 1, giving 6, so "=" is false. An empty operand counts as a pattern and yields left's
  // own low 8 bits.
  const int right = PatternOrOperand(left, operand, values);
  // An empty operator word becomes '\0' and falls to false.
  switch (opWord.empty() ? '\0' : opWord.front()) {
    case '=':
      return left == right;
    case '<':
      return left < right;
    case '>':
      return left > right;
    case '&':
      return (left & right) > 0;
    case '|':
      return (left | right) > 0;
    case '~':
      return (left ^ right) > 0;
    default:
      return false;
  }
}

// Time and pass comparisons take a real number; "!" means not equal.
bool CompareReal(double left, std::string_view opWord, std::string_view operand) {
  // An operand that is no number makes every comparison false, "!" included.
  const std::optional<double> right = ParseReal(operand);
  if (!right) return false;
  switch (opWord.empty() ? '\0' : opWord.front()) {
    case '=':
      return left == *right;
    case '<':
      return left < *right;
    case '>':
      return left > *right;
    case '!':
      return left != *right;
    default:
      return false;
  }
}

// "Eingang k = v": v starting with I or 1 asks for a set bit, O or 0 for a clear one.
bool BitTest(int inputs, std::string_view bitWord, std::string_view levelWord) {
  const std::optional<int> bit = ParseInteger(bitWord);
  // A negative reading, a bit outside 0..7 or a missing level word all give false.
  if (inputs < 0 || !bit || *bit < 0 || *bit > 7 || levelWord.empty()) return false;
  const bool set = (inputs >> *bit) & 1;
  switch (levelWord.front()) {
    case 'I':
    case '1':
      return set;
    case 'O':
    case '0':
      return !set;
    default:
      return false;
  }
}

// Splits at every single blank: a leading blank gives an empty first word, two blanks
// in a row an empty word between them.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> words;
  size_t start = 0;
  // For " A  B" the words are "", "A", "", "B".
  for (size_t blank; (blank = text.find(' ', start)) != std::string_view::npos; start = blank + 1)
    words.push_back(text.substr(start, blank - start));
  words.push_back(text.substr(start));
  return words;
}

// from_chars takes a minus sign but no plus sign; false for "+-1", which is no number.
bool StripPlusSign(std::string_view& text) {
  if (text.empty() || text.front() != '+') return true;
  text.remove_prefix(1);
  // A lone "+" leaves an empty text, which from_chars then rejects.
  return text.empty() || text.front() != '-';
}

}  // namespace

int CharCount(std::string_view text) {
  // Counts only lead bytes: "Ausgänge" has 9 bytes but 8 characters.
  return static_cast<int>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string StatementText(std::string_view line) {
  size_t lead = 0;
  while (lead < line.size() && static_cast<unsigned char>(line[lead]) <= 32) ++lead;
  // "\t\tWARTE" keeps its last TAB, giving "\tWARTE". A line of only such bytes keeps its last
  // byte. A line starting with a printable byte stays whole.
  return UpperAscii(line.substr(lead == 0 ? 0 : lead - 1));
}

int IndentDepth(std::string_view line) {
  int tabs = 0;
  for (char c : line) tabs += c == '\t';
  return tabs;
}

std::string Slice(std::string_view text, int position, int count) {
  // A position below 1, a count of 0 or less, or a start past the end gives an empty text. substr
  // cuts the count at the text's end.
  if (position < 1 || count <= 0 || static_cast<size_t>(position - 1) >= text.size()) return {};
  return std::string(text.substr(position - 1, count));
}

bool IsBitPattern(std::string_view text) {
  // Lower-case letters are not pattern letters. find_first_not_of on an empty text finds nothing,
  // so it counts as a pattern.
  return text.find_first_not_of("OITX") == std::string_view::npos;
}

int ApplyBitPattern(int base, std::string_view pattern) {
  int value = base & 0xFF;
  // Only the last eight characters act. Base 0xF0 with "TI": bit 0 'I' gives 0xF1, then bit 1 'T'
  // gives 0xF3.
  const int used = static_cast<int>(std::min<size_t>(pattern.size(), 8));
  for (int bit = 0; bit < used; ++bit) {
    const int mask = 1 << bit;
    switch (pattern[pattern.size() - 1 - bit]) {
      case 'I':
        value |= mask;
        break;
      case 'O':
        value &= ~mask;
        break;
      case 'T':
        value ^= mask;
        break;
      default:
        break;  // 'X' keeps the bit
    }
  }
  return value;
}

std::optional<int> ParseInteger(std::string_view text) {
  if (!StripPlusSign(text)) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters ("12a") and values beyond int both give nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseReal(std::string_view text) {
  if (!StripPlusSign(text)) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads exponents and "inf" or "nan", and the finiteness test rejects the latter
  // two. A comma is no decimal point here.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Every test that matches replaces the value, so the last match wins; each test that
// names a device reads it afresh.
int OperandValue(std::string_view s, ProgramValues& values) {
  // The generator is re-seeded at every operand evaluation. Per the interface it uses whole
  // seconds, so two evaluations within one second draw the same random byte.
  values.ReseedRandom();
  int value = -1;
  if (Has(s, "ZAHL")) value = values.Zahl();
  if (Has(s, "A-EINGANG")) value = values.ReadAnalog(1);
  if (Has(s, "B-EINGANG")) value = values.ReadAnalog(2);
  if (Has(s, "ZUFALLSWERT")) value = values.RandomByte();
  if (Has(s, "EINGäNGE")) value = values.ReadDigital();
  if (Has(s, "AUSGäNGE")) value = values.LastDigitalOut();
  for (char bit = '0'; bit <= '7'; ++bit) {
    if (!Has(s, std::string("EINGANG ") + bit)) continue;
    const int inputs = values.ReadDigital();
    // A failed digital read (negative) makes the bit's value -1.
    value = inputs < 0 ? -1 : (inputs >> (bit - '0')) & 1;
  }
  // A text starting with '0' gives 0, for example "0X", unless the whole text parses below: "07"
  // gives 7.
  if (!s.empty() && s.front() == '0') value = 0;
  // A whole integer literal overrides every earlier test, so "-5" gives -5.
  if (const std::optional<int> literal = ParseInteger(s)) value = *literal;
  return value;
}

int PatternOrOperand(int base, std::string_view text, ProgramValues& values) {
  return IsBitPattern(text) ? ApplyBitPattern(base, text) : OperandValue(text, values);
}

bool IsZahlOperator(char op) {
  return std::string_view("=+-*/&|~!><").find(op) != std::string_view::npos;
}

int ApplyZahlOperator(char op, int zahl, long long w) {
  // Only zahl's low 8 bits take part. Zahl 200 with '+' 100 gives 300, stored as 44. 5 '-' 10
  // gives 251, and '!' on 5 gives 250.
  const long long z = zahl & 0xFF;
  long long result = z;
  switch (op) {
    case '=':
      result = w;
      break;
    case '+':
      result = z + w;
      break;
    case '-':
      result = z - w;
      break;
    case '*':
      result = z * w;
      break;
    case '/':
      // Division truncates toward zero: 100 '/' -3 gives -33, stored as 223.
      result = w == 0 ? z : z / w;
      break;
    case '&':
      result = z & w;
      break;
    case '|':
      result = z | w;
      break;
    case '~':
      result = z ^ w;
      break;
    case '!':
      result = ~z;
      break;
    case '>':
      // The shift count is w's low 8 bits, so w = 257 shifts by 1. Counts of 8 or more give 0.
      result = (w & 0xFF) >= 8 ? 0 : z >> (w & 0xFF);
      break;
    case '<':
      result = (w & 0xFF) >= 8 ? 0 : z << (w & 0xFF);
      break;
    default:
      break;
  }
  return static_cast<int>(result & 0xFF);
}

std::vector<std::string> ConditionWords(std::string_view condition) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (words.size() < 4) {
    // Only blanks separate words. "  ZAHL   =  5" gives "ZAHL", "=", "5", and a fifth word is
    // never read.
    pos = condition.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) break;
    const size_t end = std::min(condition.find(' ', pos), condition.size());
    words.emplace_back(condition.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// The named quantity decides the comparison, not the word's position: the analog
// inputs end the evaluation, the later tests each replace the result.
bool EvaluateCondition(std::string_view c, ProgramValues& values) {
  std::vector<std::string> words = ConditionWords(c);
  // Padding to four words makes missing words read as empty. Operator and operand are words 1 and
  // 2.
  words.resize(4);
  const std::string& op = words[1];
  const std::string& operand = words[2];
  bool result = false;
  if (Has(c, "TASTENDRUCK")) result = values.CtrlHeld();
  if (Has(c, "ZAHL")) result = CompareInteger(values.Zahl(), op, operand, values);
  // The analog tests return at once, so no later test can replace their result.
  if (Has(c, "A-EINGANG")) return CompareInteger(values.ReadAnalog(1), op, operand, values);
  if (Has(c, "B-EINGANG")) return CompareInteger(values.ReadAnalog(2), op, operand, values);
  if (Has(c, "EINGäNGE")) result = CompareInteger(values.ReadDigital(), op, operand, values);
  // For "EINGANG 3 = I", BitTest reads the bit from word 1 and the level from word 3; word 2 is
  // not read.
  if (Has(c, "EINGANG")) result = BitTest(values.ReadDigital(), words[1], words[3]);
  if (Has(c, "ZEIT")) result = CompareReal(values.ClockSeconds(), op, operand);
  // The pass count is compared as a real number.
  if (Has(c, "DURCHLäUFE")) result = CompareReal(values.TopPassCount(), op, operand);
  return result;
}

std::optional<int> WarteMilliseconds(std::string_view statement) {
  const std::vector<std::string_view> words = SplitAtBlanks(statement);
  if (words.size() < 3) return std::nullopt;
  // The number is the second-to-last word. StatementText leaves a leading blank, so " WARTE 1,5 X"
  // splits into "", "WARTE", "1,5", "X".
  std::string seconds(words[words.size() - 2]);
  for (char& c : seconds)
    if (c == ',') c = '.';
  const std::optional<double> value = ParseReal(seconds);
  if (!value) return std::nullopt;
  // A pause longer than the millisecond counter can hold waits as long as it can.
  const double ms = std::min(*value * 1000.0, static_cast<double>(INT_MAX));
  const long rounded = RoundHalfEven(ms);
  // A pause that rounds to 0 or below, negative inputs included, gives nothing.
  if (rounded <= 0) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace tarvik
