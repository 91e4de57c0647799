#pragma once
// The editing commands on the program document: inserting a composed statement or block
// before the selected line, and deleting the selected lines from the focused one on.
#include <functional>
#include <string>

#include "program/program_document.h"

namespace tarvik {

// Inserts a statement before line `selected` (never before "PROGRAMM"; before the last
// line when `selected` is -1) at the depth of that place. Returns the line to select
// next, the former selected line, so the next insertion follows the new line; nothing
// is inserted, and `selected` comes back, for an empty text or a line longer than
// kMaxLineChars.
int InsertProgramLine(ProgramDocument& program, int selected, const std::string& text);
// Inserts a loop (kind 9) or a conditional (kind 10) the same way; the line to select
// next is its "Bis" or "Sonst" line, so the next statements go into the body or the
// then-part.
int InsertProgramBlock(ProgramDocument& program, int selected, int kind,
                       const std::string& condition);

// Deletes, from the focused line on, the lines `isSelected` names, up to the line
// before the last, so "ENDE." always stays. False, with nothing deleted, when only the
// two frame lines are left or the focus lies on one of them.
bool DeleteSelectedLines(ProgramDocument& program, int focus,
                         const std::function<bool(int)>& isSelected);

}  // namespace tarvik
