#pragma once
#include <QObject>
#include <QString>

class QWidget;

namespace tarvik {

class TForm1;

// Placeholder until the tab is built: the tab stays empty.
class ProgramPage : public QObject {
  Q_OBJECT

 public:
  ProgramPage(TForm1& form, QWidget* tabSheet);
  bool LoadProgramFile(const QString& path);
  bool MenuWanted() const { return false; }
};

}  // namespace tarvik
