#pragma once
#include <QObject>
#include <QString>

class QWidget;

namespace tarvik {

class TForm1;

// Placeholder until the tab is built: the tab stays empty.
class XyRecorderPage : public QObject {
  Q_OBJECT

 public:
  // The 3.3/5 V option rescales the charts.
  void ApplyVoltageScale(bool threeVolt) { (void)threeVolt; }
  XyRecorderPage(TForm1& form, QWidget* tabSheet);
  bool IsRecording() const { return false; }
};

}  // namespace tarvik
