#include "program/program_host.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "device/device_layer.h"
#include "program/beep.h"
#include "program/program_page.h"
#include "ui/main_window.h"

namespace tarvik {

int ProgramHost::LineCount() const {
  return page_.ListBox1real->count();
}

std::string ProgramHost::Line(int index) const {
  return page_.ListBox1real->item(index)->text().toStdString();
}

void ProgramHost::SelectLine(int index, bool selected) {
  if (QListWidgetItem* item = page_.ListBox1p->item(index)) item->setSelected(selected);
}

void ProgramHost::AppendOutput(const std::string& line) {
  page_.Memo1p->appendPlainText(QString::fromStdString(line));
}

void ProgramHost::ClearOutput() {
  page_.Memo1p->clear();
}

void ProgramHost::ShowStatus(const std::string& text) {
  form_.ShowStatus(QString::fromStdString(text));
}

// The recorders' own Start/Stop handlers do the work; a recorder that is not built
// into this window has no button and stays untouched.
void ProgramHost::ToggleRecorder(Recorder which) {
  static constexpr const char* kButtons[] = {"ButtonYT", "ButtonXY", "ButtonDD"};
  if (auto* button = form_.findChild<QPushButton*>(kButtons[static_cast<int>(which)]))
    button->click();
}

bool ProgramHost::CtrlHeld() {
  return form_.CtrlHeld();
}

void ProgramHost::LcdWriteAt(int column, int row, const std::string& text) {
  Devices().LcdWriteAt(column, row, text);
}

void ProgramHost::LcdClear() {
  Devices().LcdClear();
}

void ProgramHost::LcdBacklight(bool on) {
  Devices().LcdBacklight(on);
}

void ProgramHost::Beep() {
  RunBeepCommand();
}

}  // namespace tarvik
