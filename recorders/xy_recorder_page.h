#pragma once
// The "XY-Schreiber" tab: one input combination plotted against another like a pen
// plotter. While the tab is shown a cursor marker follows the inputs; while a
// recording runs, every change of position adds a point and a line from the one
// before, until the ink (8190 points) is spent.
#include "recorders/recorder_page.h"
#include "recorders/xy_recorder.h"

class QComboBox;
class QLabel;
class QProgressBar;

namespace tarvik {

class Board;

class XyRecorderPage : public RecorderPage {
  Q_OBJECT

 public:
  // `xytimer` moves the cursor and takes the samples; slow recordings write their data
  // file to `saveDirectory`.
  XyRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory, QTimer& xytimer,
                 QWidget* tabSheet);

  bool Running() const override { return recorder_.Running(); }
  // The 3.3/5 V option rescales the chart.
  void ApplyVoltageScale(bool threeVolt);

  // One tick: the cursor, and a point while recording; the timer calls it, and a start
  // at once.
  void xytimerTimer();

  const XyRecorder& Recorder() const { return recorder_; }

  QComboBox* ComboBoxXYX = nullptr;
  QComboBox* ComboBoxXYY = nullptr;
  QLabel* LabelX = nullptr;
  QLabel* LabelY = nullptr;
  QComboBox* xytime = nullptr;
  QProgressBar* xybar = nullptr;

 private:
  void XYDiagramPainted();
  void ComboBoxXYXChange();
  void ComboBoxXYYChange();
  void xytimeChange();
  void Start() override;
  void Stop() override;
  size_t Count() const override { return recorder_.Count(); }
  ExportTable Table() const override;
  HeadedTable Spreadsheet() const override;
  std::string File() const override { return recorder_.File(); }
  void CreateControls();
  void SetInkBusy(bool busy);
  void ShowInk();

  XyRecorder recorder_;
};

}  // namespace tarvik
