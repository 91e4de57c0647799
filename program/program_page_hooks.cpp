// Program files and the editing of a line on its builder page: the tab's entry points,
// carried out by the file actions and the statement builder.
#include "program/program_files.h"
#include "program/program_page.h"
#include "program/statement_builder.h"

namespace tarvik {

bool ProgramPage::LoadProgramFile(const QString& path) {
  return files->LoadProgramFile(path);
}

bool ProgramPage::LoadProgramText(const std::string& text, const QString& name) {
  return files->LoadProgramText(text, name);
}

void ProgramPage::OpenProgramClick() {
  files->MenuLadenClick();
}

void ProgramPage::SaveProgramClick() {
  files->MenuSpeichernClick();
}

void ProgramPage::EditLineInBuilder() {
  builder->EditLineInBuilder();
}

}  // namespace tarvik
