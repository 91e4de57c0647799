#pragma once
#include <QObject>
#include <QString>

class QWidget;

namespace tarvik {

class TForm1;

// Placeholder until the tab is built: the tab stays empty.
class BitRecorderPage : public QObject {
  Q_OBJECT

 public:
  BitRecorderPage(TForm1& form, QWidget* tabSheet);

};

}  // namespace tarvik
