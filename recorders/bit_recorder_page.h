#pragma once
// The "Bit-Schreiber" tab: the eight digital inputs as stacked traces against time on
// the chart ddDiagram, with the shared time bases, continuous mode and export.
#include <QObject>
#include <memory>

#include "recorders/bit_recorder.h"
#include "recorders/chart_plotter.h"
#include "recorders/live_device.h"
#include "recorders/recorder_export.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;

namespace tarvik {

class TDiagramm;
class TForm1;

class BitRecorderPage : public QObject {
  Q_OBJECT

 public:
  BitRecorderPage(TForm1& form, QWidget* tabSheet);

  // Start/Stop; the caption of ButtonDD is the run state. Ctrl chooses the save directory.
  void ButtonDDClick();
  void DDTimerTimer();
  void DDDiagramPainted();
  void ddtimeChange();
  void KopierenalsText2Click(ExportTarget target);
  void ddASbitmapClick();

  const BitRecorder& Recorder() const { return recorder_; }

  QFrame* PanelDD = nullptr;
  TDiagramm* ddDiagram = nullptr;
  QTableView* ddgrid = nullptr;
  QMenu* ddmenu = nullptr;
  QAction* ddAStext = nullptr;
  QAction* ddASbitmap = nullptr;
  QPushButton* ButtonDD = nullptr;
  QComboBox* ddtime = nullptr;
  QCheckBox* bitdauer = nullptr;
  QPushButton* BitBtnDD = nullptr;

 private:
  void CreateControls(QWidget* row);
  void SetUpChart();
  void StartOrStop();

  TForm1& form_;
  LiveDevice device_;
  BitRecorder recorder_{device_};
  std::unique_ptr<ChartPlotter> plotter_;
  RecorderExport* export_ = nullptr;
};

}  // namespace tarvik
