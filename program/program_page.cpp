#include "program/program_page.h"

#include "ui/main_window.h"

namespace tarvik {

ProgramPage::ProgramPage(TForm1& form, QWidget* tabSheet) : QObject(&form) { (void)tabSheet; }

bool ProgramPage::LoadProgramFile(const QString&) { return false; }

}  // namespace tarvik
