#pragma once
// From builder fields to program lines and back: composing statement and condition
// texts, checking operands, where an insertion goes and how deep, and which page and
// field contents a double-clicked line brings back.
#include <string>
#include <string_view>
#include <vector>

#include "program/builder_pages.h"

namespace tarvik {

// The statement text of page `pageIndex` (0 to 8) from the texts a and b of its Tag 1
// and Tag 2 fields; empty when the fields are not acceptable or the page composes no
// statement.
std::string ComposeStatement(int pageIndex, const std::string& a, const std::string& b);

// The condition text of sub-page `subPage` of the loop (kind 9) or the conditional
// (kind 10); empty when the fields are not acceptable.
std::string ComposeCondition(int kind, int subPage, const std::string& a, const std::string& b);

// True for an operand the interpreter can evaluate: a value name, a text naming inputs
// or outputs, an integer 0 to 255, or a bit pattern.
bool IsValidOperand(std::string_view text);

// The lines a new statement or block takes when inserted before `following`: one blank,
// the TABs of the place, then the text. Before a block's closing line ("Bis", "Sonst",
// "EndeWenn") the place is one TAB deeper, inside the block.
std::string InsertionIndent(const std::string& following);
std::vector<std::string> BlockLines(int kind, const std::string& condition,
                                    const std::string& indent);

// A program line as the builder matches it against page captions: without its leading
// blanks and TABs, ASCII letters upper-cased.
std::string BuilderLineKey(std::string_view line);

// The first caption that, upper-cased, begins `key`; -1 when none does.
int FindBuilderPage(std::string_view key, const std::vector<std::string>& captions);

// The texts a double-clicked line gives the fields of `page`: one field takes the last
// word, two fields take the second and the last word.
std::vector<std::string> FieldTextsFromLine(std::string_view key, const BuilderPage& page);

std::string LastWord(std::string_view s);
std::string SecondWord(std::string_view s);

}  // namespace tarvik
