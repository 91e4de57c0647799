#include "program/program_host.h"

#include <QListWidget>
#include <QPlainTextEdit>

#include "device/device_layer.h"
#include "pages/page_host.h"
#include "program/program_page.h"

namespace tarvik {

void ProgramHost::SelectLine(int index, bool selected) {
  QListWidget& list = *page_.ListBox1p;
  QListWidgetItem* item = list.item(index);
  if (!item) return;
  item->setSelected(selected);
  // A hidden list has no view to scroll; the next step brings its line into view.
  if (selected && list.isVisible() && !list.viewport()->rect().contains(list.visualItemRect(item)))
    list.scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

void ProgramHost::AppendOutput(const std::string& line) {
  page_.Memo1p->appendPlainText(QString::fromStdString(line));
}

void ProgramHost::ClearOutput() {
  page_.Memo1p->clear();
}

void ProgramHost::ShowStatus(const std::string& text) {
  host_.ShowStatus(QString::fromStdString(text));
}

// The recorders' own Start/Stop handlers do the work.
void ProgramHost::ToggleRecorder(Recorder which) {
  host_.ToggleRecorder(which);
}

bool ProgramHost::CtrlHeld() {
  return host_.CtrlHeld();
}

void ProgramHost::LcdWriteAt(int column, int row, const std::string& text) {
  devices_.LcdWriteAt(column, row, text);
}

void ProgramHost::LcdClear() {
  devices_.LcdClear();
}

void ProgramHost::LcdBacklight(bool on) {
  devices_.LcdBacklight(on);
}

void ProgramHost::Beep() {
  devices_.Beep();
}

}  // namespace tarvik
