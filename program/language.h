#pragma once
// The program language: the stored line format, operands, bit patterns, the Zahl
// operators and conditions. Texts are UTF-8; only ASCII letters are ever upper-cased,
// so "Ausgänge" becomes "AUSGäNGE", and every position counts bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Where the quantities a program can name come from while it runs.
class ProgramValues {
 public:
  virtual ~ProgramValues() = default;
  virtual int Zahl() const = 0;
  virtual int ReadAnalog(int channel) = 0;
  virtual int ReadDigital() = 0;
  virtual int LastDigitalOut() = 0;
  // Re-seeds the random generator from the wall clock's whole seconds.
  virtual void ReseedRandom() = 0;
  // The next random value 0..255 of the generator.
  virtual int RandomByte() = 0;
  virtual bool CtrlHeld() = 0;
  // Seconds of the program clock.
  virtual double ClockSeconds() = 0;
  // Pass count of the loop on top of the loop stack; 0 when no loop entry exists.
  virtual int TopPassCount() = 0;
};

// The longest program line, and the longest line the output window shows, in
// characters: the window lays out one unbroken line in a time that grows with the
// square of its length, and at this length it still shows at once.
inline constexpr int kMaxLineChars = 1000;

// True for a UTF-8 byte that begins a character (not a continuation byte).
inline bool StartsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}
// Number of characters of a UTF-8 text.
int CharCount(std::string_view text);

// Upper-cases the ASCII letters a..z; every other byte stays.
std::string UpperAscii(std::string_view text);
// The upper-cased line with its leading run of bytes <= 32 cut down to the last of
// them, so a stored statement starts with exactly one blank or TAB.
std::string StatementText(std::string_view line);
// Number of TAB characters anywhere in the line.
int IndentDepth(std::string_view line);
// Byte range [position, position + count) of `text`, 1-based; shorter or empty where
// the text ends.
std::string Slice(std::string_view text, int position, int count);

// Letters O, I, T, X only (an empty text counts as a pattern).
bool IsBitPattern(std::string_view text);
// Rightmost character on bit 0: I sets, O clears, T toggles, X keeps. Low 8 bits.
int ApplyBitPattern(int base, std::string_view pattern);

// A whole text as a 32-bit integer (optional sign, decimal digits).
std::optional<int> ParseInteger(std::string_view text);
// A whole text as a real number with a decimal point.
std::optional<double> ParseReal(std::string_view text);

// Value of an operand text (upper-cased); -1 when it names nothing.
int OperandValue(std::string_view operand, ProgramValues& values);
// The pattern applied to `base` when the text is a bit pattern, else its operand value.
int PatternOrOperand(int base, std::string_view text, ProgramValues& values);

// True for the eleven operator characters of the Zahl statement.
bool IsZahlOperator(char op);
// `zahl` changed by the operator with operand w, as 8 bits; division by 0 and a
// character that is no operator leave `zahl` as it is.
int ApplyZahlOperator(char op, int zahl, long long w);

// Words of a condition: split at runs of blanks (a TAB belongs to a word), leading
// blanks skipped, at most four words.
std::vector<std::string> ConditionWords(std::string_view condition);
// Truth of an upper-cased condition text.
bool EvaluateCondition(std::string_view condition, ProgramValues& values);

// Pause of a Warte statement in milliseconds; nothing when the text has fewer than
// three words, its second-to-last word is no number, or the pause is not positive.
std::optional<int> WarteMilliseconds(std::string_view statement);

}  // namespace tarvik
