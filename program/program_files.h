#pragma once
// Saving and loading program files from the program tab: the two file dialogs, the
// save, the load through the dialog, and the shared loader that dropped files and the
// command line use too. Failures show one message naming the file and the reason and
// leave the program and the caption as they were.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "program/program_file.h"

class QFileDialog;

namespace tarvik {

class PageHost;
class ProgramPage;

class ProgramFiles : public QObject {
  Q_OBJECT

 public:
  ProgramFiles(PageHost& host, ProgramPage& page, QWidget* window);

  // "Speichern..." and "Öffnen...": a dialog, then the save or the load.
  void MenuSpeichernClick();
  void MenuLadenClick();
  bool SaveProgramFile(const QString& path);
  // Replaces the program by the file's, shows it from its first line and names the file
  // in the caption. False, with nothing changed, when the file holds no program.
  bool LoadProgramFile(const QString& path);
  // The same for a program file's text that an experiment file `name` keeps.
  bool LoadProgramText(std::string text, const QString& name);

  QFileDialog* SaveDialog1 = nullptr;
  QFileDialog* OpenDialog1 = nullptr;
  // Runs a dialog and gives the chosen path, empty when cancelled; tests replace it so
  // nothing waits for a click.
  std::function<QString(QFileDialog*)> runDialog;

 private:
  QFileDialog* MakeDialog(const char* name, const QString& title, const QStringList& filters);
  // Takes a read program into the page, or shows why it cannot.
  bool Show(ProgramFileRead read, const QString& path);

  PageHost& host_;
  ProgramPage& page_;
  QWidget* window_;  // parent of the dialogs
};

}  // namespace tarvik
