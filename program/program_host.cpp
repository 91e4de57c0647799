#include "program/program_host.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "device/device_layer.h"
#include "pages/page_host.h"
#include "program/program_page.h"

namespace tarvik {

// Both lines change in one go, and only where they are not yet as wanted: every change
// of the selection makes the list work out where the changed lines are drawn.
void ProgramHost::HighlightLine(int index, int previous) {
  QListWidget& list = *page_.ListBox1p;
  QItemSelection toggled;
  const auto toggleUnless = [&](int row, bool selected) {
    const QListWidgetItem* item = list.item(row);
    if (!item || item->isSelected() == selected) return;
    const QModelIndex line = list.model()->index(row, 0);
    toggled.select(line, line);
  };
  toggleUnless(index, true);
  if (previous != index) toggleUnless(previous, false);
  if (!toggled.isEmpty()) list.selectionModel()->select(toggled, QItemSelectionModel::Toggle);

  QListWidgetItem* item = list.item(index);
  // A hidden list has no view to scroll; the next step brings its line into view.
  if (item && list.isVisible() && !list.viewport()->rect().contains(list.visualItemRect(item)))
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
