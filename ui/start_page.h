#pragma once
#include <QObject>
#include <QString>

class QWidget;

namespace tarvik {

class TForm1;

// Placeholder until the tab is built: the tab stays empty.
class StartPage : public QObject {
  Q_OBJECT

 public:
  StartPage(TForm1& form, QWidget* tabSheet);
};

}  // namespace tarvik
