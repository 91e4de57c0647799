#pragma once
#include <QObject>
#include <QString>

class QWidget;

namespace tarvik {

class TForm1;

// Placeholder until the tab is built: the tab stays empty.
class YtRecorderPage : public QObject {
  Q_OBJECT

 public:
  // The 3.3/5 V option rescales the charts.
  void ApplyVoltageScale(bool threeVolt) { (void)threeVolt; }
  YtRecorderPage(TForm1& form, QWidget* tabSheet);

};

}  // namespace tarvik
