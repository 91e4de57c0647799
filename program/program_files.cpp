/*
 * Connects the program tab's file commands to the program file format. Each menu handler runs its
 * dialog through runDialog and passes a non-empty path to SaveProgramFile or LoadProgramFile. Both
 * turn the Qt path into a file-system name and call WriteProgramFile or ReadProgramFile. On
 * success they name the file in the window caption; on a failure the page host shows the returned
 * message and the page stays as it was.
 */
#include "program/program_files.h"

#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QTabWidget>

#include "device/shown_text.h"
#include "pages/page_host.h"
#include "program/program_file.h"
#include "program/program_page.h"

namespace tarvik {

namespace {

std::string FileName(const QString& path) {
  // encodeName gives the path in the local file-system encoding, so names with non-ASCII
  // characters reach the file layer in the form the system uses.
  return QFile::encodeName(path).toStdString();
}

// The file's messages are one line each with the file's name in it; the whole line is
// shown as a name would be.
QString Shown(const std::string& text) {
  return QString::fromStdString(ShownName(text));
}

}  // namespace

ProgramFiles::ProgramFiles(PageHost& host, ProgramPage& page, QWidget* window)
    : QObject(&page),
      runDialog([](QFileDialog* dialog) {
        // value(0) gives an empty string when no file was selected, so a cancel and an empty
        // choice look the same to the handlers.
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
      }),
      host_(host),
      page_(page),
      window_(window) {
  SaveDialog1 = MakeDialog("SaveDialog1", "Speichern unter", {"Programme (*.tvk)"});
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
  SaveDialog1->selectFile("ohnename");
  OpenDialog1 =
      MakeDialog("OpenDialog1", "Programm laden", {"Programme (*.tvk)", "Arduino-Dateien (*.hex)"});
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);
}

QFileDialog* ProgramFiles::MakeDialog(const char* name, const QString& title,
                                      const QStringList& filters) {
  auto* dialog = new QFileDialog(window_, title);
  dialog->setObjectName(name);
  dialog->setDefaultSuffix("tvk");
  dialog->setNameFilters(filters);
  return dialog;
}

void ProgramFiles::MenuSpeichernClick() {
  const QString path = runDialog(SaveDialog1);
  if (!path.isEmpty()) SaveProgramFile(path);
}

void ProgramFiles::MenuLadenClick() {
  const QString path = runDialog(OpenDialog1);
  if (path.isEmpty()) return;
  LoadProgramFile(path);
  // The RUN tab comes to the front after any chosen file, whether the load succeeded or not.
  page_.PageControl2->setCurrentWidget(page_.TabSheetRUN);
}

bool ProgramFiles::SaveProgramFile(const QString& path) {
  const std::string error = WriteProgramFile(FileName(path), page_.program().lines());
  if (!error.empty()) {
    host_.ShowMessage(Shown(error));
    return false;
  }
  page_.ShowProgramName(Shown(path.toStdString()));
  return true;
}

bool ProgramFiles::LoadProgramFile(const QString& path) {
  ProgramFileRead read = ReadProgramFile(FileName(path));
  // A file that is not a program passes without a message but still returns false below.
  if (read.status == ProgramFileRead::Status::Failed) host_.ShowMessage(Shown(read.message));
  if (read.status != ProgramFileRead::Status::Loaded) return false;
  // Replace notifies the document's observer, which refills both program lists from the new lines.
  page_.program().Replace(std::move(read.lines));
  page_.ListBox1real->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  page_.ShowProgramName(Shown(path.toStdString()));
  page_.interpreter().SetLinePointer(0);
  page_.ListBox1p->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  if (read.readAsWindows1252) host_.ShowStatus(" Datei als Windows-1252 gelesen");
  return true;
}

}  // namespace tarvik
