#include "recorders/recorder_export.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>
#include <QTableView>

#include "device/atomic_file.h"
#include "device/regular_file.h"
#include "device/shown_text.h"
#include "pages/page_host.h"
#include "recorders/chart.h"
#include "recorders/data_file.h"
#include "recorders/export_grid_model.h"
#include "recorders/right_shift.h"
#include "recorders/save_directory.h"

namespace tarvik {

RecorderExport::RecorderExport(PageHost& host, SaveDirectory& saveDirectory, TDiagramm& chart,
                               QTableView& grid)
    : QObject(&chart),
      host_(host),
      saveDirectory_(saveDirectory),
      chart_(chart),
      grid_(grid),
      model_(new ExportGridModel(this)) {
  grid_.setModel(model_);
  grid_.horizontalHeader()->hide();  // the first row and column stand in for headers
  grid_.verticalHeader()->hide();
  RightShiftTracker::Install();
}

// Ctrl turns a click into a picture copy. A timer tick always writes its file: a key
// held by chance must neither skip the write nor replace the clipboard.
void RecorderExport::CopyAsText(ExportTarget target, size_t count,
                                const std::function<ExportTable()>& makeTable,
                                const std::string& fileName) {
  if (target == ExportTarget::Clipboard && host_.CtrlHeld()) {
    CopyAsPicture();
    return;
  }
  if (count == 0) return;
  const bool swapViews = RightShiftTracker::Held();
  // Without a save directory a tick writes nothing; the table is only refilled when it
  // is shown or about to be, which keeps long recordings from growing costlier each tick.
  if (target == ExportTarget::DataFile && !saveDirectory_.IsChosen() && grid_.isHidden() &&
      !swapViews)
    return;
  model_->SetTable(makeTable());
  const ExportTable& table = model_->Table();
  if (target == ExportTarget::Clipboard) {
    auto* mime = new QMimeData;
    mime->setText(QString::fromStdString(TableText(table)));
    mime->setHtml(QString::fromStdString(TableHtml(table)));
    QApplication::clipboard()->setMimeData(mime);
    host_.ShowStatus(" Messdaten in der Zwischenablage");
  } else {
    WriteDataFile(table, fileName);
  }
  if (swapViews) SwapChartAndTable();
}

void RecorderExport::WriteDataFile(const ExportTable& table, const std::string& fileName) {
  if (!saveDirectory_.IsChosen()) return;
  if (!WriteFileReplacing(saveDirectory_.Path() + fileName, TableFileText(table)))
    host_.ShowStatus(" Datei-Fehler!");
}

void RecorderExport::SwapChartAndTable() {
  const bool showTable = grid_.isHidden();
  grid_.setVisible(showTable);
  chart_.setVisible(!showTable);
}

// The chart's own image, also while the table hides it; a pending repaint comes first.
QImage RecorderExport::ChartImage() {
  if (chart_.RepaintRequested()) chart_.Paint();
  return chart_.Image();
}

void RecorderExport::CopyAsPicture() {
  QApplication::clipboard()->setImage(ChartImage());
}

std::string RecorderExport::ChartPng() {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ChartImage().save(&buffer, "PNG");
  return png.toStdString();
}

void RecorderExport::SaveAs(const SaveFormat& format, const std::string& stem,
                            const std::function<std::string()>& contents) {
  QString title = format.caption;
  title.chop(2);  // the dialog's title without the menu's " …"
  const QString path =
      host_.ChooseFileToSave(title, QString::fromStdString(stem) + format.extension, format.filter);
  if (path.isEmpty()) return;
  const std::string target = path.toStdString();
  const std::string shown = ShownName(target);
  if (const FileProblem problem = ReplaceFile(target, contents()))
    host_.ShowMessage(QString::fromStdString(SaveFailureText(shown, FileProblemText(problem))));
  else
    host_.ShowStatus(QString::fromStdString(" Gespeichert: " + shown));
}

void SelectSaveDirectory(PageHost& host, SaveDirectory& saveDirectory) {
  const QString chosen = host.ChooseDirectory();
  if (!chosen.isEmpty()) saveDirectory.Choose(chosen.toStdString());
  host.ShowMessage(QString::fromStdString(ShownName(saveDirectory.Path())));
}

}  // namespace tarvik
