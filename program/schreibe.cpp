/*
 * Builds a Schreibe statement's output line: a leading "SCHREIBE 0" picks the LCD's top row, each
 * "EINGANG n" becomes that digital input bit, recorder names set the toggle flags, and each word
 * after the one holding "SCHREIBE" goes through ValueWord with one blank after it.
 */
#include "program/schreibe.h"

#include <charconv>

namespace tarvik {

namespace {

// Copies the text between matches, then `with`; searching resumes after each match, so ("EINGANG 3
// EINGANG 3", "EINGANG 3", "1") gives "1 1".
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string result;
  size_t start = 0;
  for (size_t pos; (pos = text.find(what, start)) != std::string_view::npos;
       start = pos + what.size())
    result.append(text.substr(start, pos - start)).append(with);
  return result.append(text.substr(start));
}

// "Eingänge" and "Durchläufe" are recognised up to their umlaut: any character
// U+00C0..U+00FF (UTF-8 lead byte 0xC3) after the stem counts.
bool StemBeforeUmlaut(std::string_view word, std::string_view stem) {
  // Two bytes must follow the stem; UpperAscii keeps "ä", whose lead byte is also 0xC3, so
  // "EINGäNGE" matches and "EINGANG" does not.
  return word.size() > stem.size() + 1 && word.substr(0, stem.size()) == stem &&
         static_cast<unsigned char>(word[stem.size()]) == 0xC3;
}

std::string ValueWord(std::string_view word, ProgramValues& values) {
  const std::string w = UpperAscii(word);
  if (w == "ZAHL") return std::to_string(values.Zahl());
  if (w == "A-EINGANG") return std::to_string(values.ReadAnalog(1));
  if (w == "B-EINGANG") return std::to_string(values.ReadAnalog(2));
  if (StemBeforeUmlaut(w, "EING")) return std::to_string(values.ReadDigital());
  if (w == "ZUFALLSWERT") return std::to_string(values.RandomByte());
  if (w == "ZEIT") return FormatSeconds(values.ClockSeconds());
  if (StemBeforeUmlaut(w, "DURCHL")) return std::to_string(values.TopPassCount());
  return std::string(word);
}

}  // namespace

std::string FormatSeconds(double seconds) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

SchreibeOutput ComposeSchreibe(std::string t, ProgramValues& values) {
  SchreibeOutput out;
  if (const size_t zero = t.find("SCHREIBE 0"); zero != std::string::npos) {
    t = t.substr(0, zero) + "SCHREIBE " + t.substr(zero + 10);
    out.lcdRow = 0;
  }
  // Done before the word split, as "EINGANG 3" spans two words: inputs 5 (binary 101) turn
  // "EINGANG 0" into "1" and "EINGANG 1" into "0"; a negative reading gives "0".
  for (char bit = '0'; bit <= '7'; ++bit) {
    const std::string name = std::string("EINGANG ") + bit;
    if (t.find(name) == std::string::npos) continue;
    const int inputs = values.ReadDigital();
    t = ReplaceAll(t, name, inputs >= 0 && ((inputs >> (bit - '0')) & 1) ? "1" : "0");
  }
  const std::string upper = UpperAscii(t);
  out.toggleYt = upper.find("TY-SCHREIBER") != std::string::npos;
  out.toggleXy = upper.find("XY-SCHREIBER") != std::string::npos;
  out.toggleBit = upper.find("BIT-SCHREIBER") != std::string::npos;

  bool afterKeyword = false;
  size_t start = 0;
  for (size_t end = 0; end != std::string::npos; start = end + 1) {
    end = t.find(' ', start);
    const std::string_view word =
        std::string_view(t).substr(start, end == std::string::npos ? end : end - start);
    // Words up to and including the keyword's are dropped; an empty word from two blanks in a row
    // still adds a blank.
    if (afterKeyword)
      out.line += ValueWord(word, values) + ' ';
    else
      afterKeyword = word.find("SCHREIBE") != std::string_view::npos;
  }
  out.line = CutToLineLength(std::move(out.line));
  return out;
}

std::string CutToLineLength(std::string line) {
  int chars = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Since only positions where StartsCharacter holds are counted, the cut falls just before
    // character kMaxLineChars+1.
    if (StartsCharacter(line[i]) && ++chars > kMaxLineChars) {
      line.resize(i);
      return line + "…";
    }
  }
  return line;
}

}  // namespace tarvik
