#pragma once
// The "TY-Schreiber" tab: inputs A and B recorded against time on the chart ytDiagram,
// with the time base and channel lists, continuous mode, the latest values and export.
#include "recorders/timed_recorder_page.h"
#include "recorders/yt_recorder.h"

class QLabel;

namespace tarvik {

class Board;

class YtRecorderPage : public TimedRecorderPage {
  Q_OBJECT

 public:
  // `YTtimer` takes the samples; slow runs write their data file to `saveDirectory`.
  YtRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory, QTimer& YTtimer,
                 QWidget* tabSheet);

  // The I/O panel's 3.3/5 V option rescales the value axis.
  void ApplyVoltageScale(bool threeVolt);

  // One sample; the timer calls it, and a start at once.
  void YTtimerTimer();

  const YtRecorder& Recorder() const { return recorder_; }

  QComboBox* ytchannel = nullptr;
  QLabel* LabelYTA = nullptr;
  QLabel* LabelYTB = nullptr;
  QLabel* LabelYTC = nullptr;

 private:
  void YTDiagramPainted();
  void ytchannelChange();
  TimedRun& Run() override { return recorder_; }
  const TimedRun& Run() const override { return recorder_; }
  ExportTable Table() const override;
  HeadedTable Spreadsheet() const override;
  void ShowReadout(const YtReadout& readout);

  YtRecorder recorder_;
};

}  // namespace tarvik
