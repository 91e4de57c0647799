#include "program/program_editing.h"

#include <algorithm>

#include "program/language.h"
#include "program/statement_composer.h"

namespace tarvik {

namespace {

// Where an insertion goes: before the selected line, never before "PROGRAMM", and
// before the last line when none is selected.
int InsertionPoint(const ProgramDocument& program, int selected) {
  const int last = program.LineCount() - 1;
  return selected < 0 ? last : std::clamp(selected, 1, last);
}

// Inserts `lines` before line `p` unless one of them is too long to show at once.
int Insert(ProgramDocument& program, int selected, int p, const ProgramDocument::Lines& lines) {
  const bool tooLong = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return CharCount(line) > kMaxLineChars;
  });
  if (tooLong) return selected;
  program.Insert(p, lines);
  return p + 1;
}

}  // namespace

int InsertProgramLine(ProgramDocument& program, int selected, const std::string& text) {
  if (text.empty() || program.LineCount() < 2) return selected;
  const int p = InsertionPoint(program, selected);
  return Insert(program, selected, p, {InsertionIndent(program.Line(p)) + text});
}

int InsertProgramBlock(ProgramDocument& program, int selected, int kind,
                       const std::string& condition) {
  if (condition.empty() || program.LineCount() < 2) return selected;
  const int p = InsertionPoint(program, selected);
  return Insert(program, selected, p,
                BlockLines(kind, condition, InsertionIndent(program.Line(p))));
}

bool DeleteSelectedLines(ProgramDocument& program, int focus,
                         const std::function<bool(int)>& isSelected) {
  const int last = program.LineCount() - 1;
  if (last < 2 || focus <= 0 || focus >= last) return false;
  int end = focus;
  while (end < last && isSelected(end)) ++end;
  program.Erase(focus, end - focus);
  return true;
}

}  // namespace tarvik
