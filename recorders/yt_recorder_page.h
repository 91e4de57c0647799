#pragma once
// The "TY-Schreiber" tab: inputs A and B recorded against time on the chart ytDiagram,
// with the time base and channel lists, continuous mode, the latest values and export.
#include <QObject>
#include <memory>

#include "recorders/chart_plotter.h"
#include "recorders/recorder_export.h"
#include "recorders/yt_recorder.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QWidget;

namespace tarvik {

class Board;
class PageHost;
class RecorderExport;
class SaveDirectory;
class TDiagramm;

class YtRecorderPage : public QObject {
  Q_OBJECT

 public:
  // `YTtimer` takes the samples; slow runs write their data file to `saveDirectory`.
  YtRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory, QTimer& YTtimer,
                 QWidget* tabSheet);

  // The I/O panel's 3.3/5 V option rescales the value axis.
  void ApplyVoltageScale(bool threeVolt);

  // Start/Stop; the caption of ButtonYT is the run state. Ctrl chooses the save directory.
  void ButtonYTClick();
  void YTtimerTimer();
  void YTDiagramPainted();
  void TimeytChange();
  void ytchannelChange();
  void KopierenalsText1Click(ExportTarget target);
  void ytASbitmapClick();

  const YtRecorder& Recorder() const { return recorder_; }

  QFrame* PanelYT = nullptr;
  TDiagramm* ytDiagram = nullptr;
  QTableView* ytgrid = nullptr;
  QMenu* ytmenu = nullptr;
  QAction* ytAStext = nullptr;
  QAction* ytASbitmap = nullptr;
  QPushButton* ButtonYT = nullptr;
  QComboBox* Timeyt = nullptr;
  QComboBox* ytchannel = nullptr;
  QCheckBox* ytdauer = nullptr;
  QPushButton* BitBtnYT = nullptr;
  QLabel* LabelYTA = nullptr;
  QLabel* LabelYTB = nullptr;
  QLabel* LabelYTC = nullptr;

 private:
  void CreateControls(QWidget* row);
  void SetUpChart();
  void StartOrStop();
  void Start();
  void Stop();
  void ShowReadout(const YtReadout& readout);
  double CountsPerVolt() const;

  PageHost& host_;
  SaveDirectory& saveDirectory_;
  QTimer& timer_;
  YtRecorder recorder_;
  std::unique_ptr<ChartPlotter> plotter_;
  RecorderExport* export_ = nullptr;
};

}  // namespace tarvik
