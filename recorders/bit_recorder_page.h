#pragma once
// The "Bit-Schreiber" tab: the eight digital inputs as stacked traces against time on
// the chart ddDiagram, with the shared time bases, continuous mode and export.
#include <QObject>
#include <memory>

#include "recorders/bit_recorder.h"
#include "recorders/chart_plotter.h"
#include "recorders/recorder_export.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QWidget;

namespace tarvik {

class Board;
class PageHost;
class SaveDirectory;
class TDiagramm;

class BitRecorderPage : public QObject {
  Q_OBJECT

 public:
  // `DDTimer` takes the samples; slow runs write their data file to `saveDirectory`.
  BitRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory, QTimer& DDTimer,
                  QWidget* tabSheet);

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

  PageHost& host_;
  SaveDirectory& saveDirectory_;
  QTimer& timer_;
  BitRecorder recorder_;
  std::unique_ptr<ChartPlotter> plotter_;
  RecorderExport* export_ = nullptr;
};

}  // namespace tarvik
