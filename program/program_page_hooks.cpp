// Program files and the editing of a line on its builder page belong to the builder
// and file code; until it is part of the program, loading accepts no file and the
// other actions do nothing.
#include "program/program_page.h"

namespace tarvik {

bool ProgramPage::LoadProgramFile(const QString&) {
  return false;
}

void ProgramPage::OpenProgramClick() {}

void ProgramPage::SaveProgramClick() {}

void ProgramPage::EditLineInBuilder() {}

}  // namespace tarvik
