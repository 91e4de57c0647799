#pragma once
// The "Ein-/Ausgänge" tab: live view of the interface (meters, lamps, output toggles,
// analog output slider), the serial port list with connect and disconnect, and the
// polling loop that keeps it current.
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "device/connection_doctor.h"
#include "draw/canvas.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;

namespace tarvik {

class DeviceLayer;
class PageHost;
class TAnal;

class IoPanel : public QObject {
  Q_OBJECT

 public:
  // `Timer2` polls the inputs, `TimerCOM` refreshes the port list once a second.
  IoPanel(PageHost& host, DeviceLayer& devices, QTimer& Timer2, QTimer& TimerCOM,
          QWidget* tabSheet);

  // Window width at start: the two input meters and their margins.
  int StartWidth() const;
  // Window width that shows the analog output panel beside the meters.
  int WideWidth() const;
  bool AnalogOutputShown() const;
  void ShowAnalogOutput(bool shown);
  // Counts per volt for turning values into volts: 51, or 255/3.3 in 3.3 V mode.
  double CountsPerVolt() const { return countsPerVolt_; }
  // The port chosen in the port list; empty when none is.
  QString SelectedPort() const;
  // Polls while the I/O tab is shown and "Messungen Stop" is not ticked.
  void SetPolling(bool ioTabShown);

  void Timer2Timer();
  void Timer1Timer();
  void Button1Click();
  void NoHardClick();
  void Button2Click();
  void ListBox1SelectionChange();
  void ToggleBoxClick(QPushButton* sender);
  int ToggleBoxGet() const;
  void ToggleBoxSet();
  void TrackBarDACChange();
  void CheckBox2Change();
  void CheckBoxX10Change();
  void CheckBoxAUTOChange();
  void CheckBoxNeedleChange();
  void LabelINMouseEnter();
  void LabelOUTMouseEnter();
  void AnalClick();

  // Scans the machine's serial ports; tests replace it with a scripted list.
  std::function<std::string()> portLister;
  // Explains why a connect failed or why no port is listed; tests give it fake trees.
  ConnectionDoctor doctor;

 signals:
  // The 3.3/5 V option changed; the recorders rescale their charts.
  void voltageScaleChanged(bool threeVolt);

 public:
  TAnal* Anal1 = nullptr;
  TAnal* Anal2 = nullptr;
  TAnal* Anal3 = nullptr;
  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QFrame* Panel3 = nullptr;
  QFrame* PanelIN = nullptr;
  QFrame* PanelOUT = nullptr;
  QFrame* PanelAOUT = nullptr;
  QLabel* LabelE1 = nullptr;
  QLabel* LabelE2 = nullptr;
  QLabel* LabelIN = nullptr;
  QLabel* LabelOUT = nullptr;
  std::array<QFrame*, 8> lamps{};         // Shape2..Shape9, bit 0 first
  std::array<QPushButton*, 8> toggles{};  // ToggleBox0..ToggleBox7, bit 0 first
  QListWidget* ListBoxCOM = nullptr;
  QListWidget* ListBox2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* NoHard = nullptr;
  QFrame* Shape1 = nullptr;
  QCheckBox* CheckBoxNeedle = nullptr;
  QCheckBox* CheckBoxX10 = nullptr;
  QCheckBox* CheckBoxAUTO = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QLabel* i2cADDA = nullptr;
  QLabel* i2cDIN = nullptr;
  QLabel* i2cDOUT = nullptr;
  QLabel* i2cLCD = nullptr;
  QSlider* TrackBarDAC = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMeters(QWidget* tab);
  void CreateDigitalRows(QWidget* tab);
  void CreatePortControls(QWidget* tab);
  void CreateOptions(QWidget* tab);
  void CreateAnalogOutput(QWidget* tab);
  TAnal* CreateMeter(QFrame* panel, const char* name, const char* caption);
  void ShowInputs(int d);
  void ShowToggleState(QPushButton* toggle);
  void ShowPorts(QListWidget* list) const;
  void ShowPortListHint();
  void ExplainFailedConnect(const QString& port, int openError);

  PageHost& host_;
  DeviceLayer& devices_;
  QTimer& timer2_;
  QTimer& timerCom_;
  Colour blinkColour_;
  std::vector<std::string> ports_;  // the latest scan, shown by ListBox2
  double countsPerVolt_ = 51.0;
  double voltsA_ = 0;
  double voltsB_ = 0;
  // The lamps are only touched when the byte changes; -1 is a failed read, shown too.
  int shownInputs_ = -2;
};

}  // namespace tarvik
