#pragma once
// Composition of a Schreibe line: the words after "SCHREIBE", with value words
// replaced by the current values, each followed by one blank, and no longer than the
// output window shows at once.
#include <string>
#include <string_view>

#include "program/language.h"

namespace tarvik {

struct SchreibeOutput {
  std::string line;
  int lcdRow = 1;  // "Schreibe 0 ..." writes to the LCD's top row
  // Recorders named in the text, to be started or stopped like a click on their button.
  bool toggleYt = false;
  bool toggleXy = false;
  bool toggleBit = false;
};

// `t` is the upper-cased statement text. "Durchläufe" reads the loop on top of the
// loop stack, as conditions do: an index taken from the line's indentation would
// name the wrong loop inside a Wenn block or in the second of two loops in a row,
// because the first loop's entry stays at the bottom of the stack.
SchreibeOutput ComposeSchreibe(std::string t, ProgramValues& values);

// `line` as the output window shows it: itself, or its first kMaxLineChars characters
// followed by "…" when it is longer.
std::string CutToLineLength(std::string line);

// Seconds in the shortest decimal form with a point: "0", "1.5", "2.345".
std::string FormatSeconds(double seconds);

}  // namespace tarvik
