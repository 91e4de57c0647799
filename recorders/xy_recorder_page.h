#pragma once
// The "XY-Schreiber" tab: one input combination plotted against another like a pen
// plotter. While the tab is shown a cursor marker follows the inputs; while a
// recording runs, every change of position adds a point and a line from the one
// before, until the ink (8190 points) is spent.
#include <QObject>
#include <QString>
#include <span>

#include "recorders/xy_recorder.h"

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QWidget;

namespace tarvik {

class Board;
class PageHost;
class SaveDirectory;
class TDiagramm;
class XyExport;

class XyRecorderPage : public QObject {
  Q_OBJECT

 public:
  // `xytimer` moves the cursor and takes the samples; slow recordings write their data
  // file to `saveDirectory`.
  XyRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory, QTimer& xytimer,
                 QWidget* tabSheet);

  // The caption of ButtonXY is the recording state.
  bool IsRecording() const;
  // The 3.3/5 V option rescales the chart.
  void ApplyVoltageScale(bool threeVolt);

  void ButtonXYClick();
  void xytimerTimer();
  void XYDiagramPainted();
  void ComboBoxXYXChange();
  void ComboBoxXYYChange();
  void xytimeChange();

  // The counted points of the current or last recording, for the export.
  std::span<const XyPoint> Points() const { return recording_.Points(); }
  // Whether the cursor marker of the last tick is on the chart.
  bool CursorDrawn() const { return xyLastX_ != kNoMarker; }
  // Name of the data file of slow recordings.
  QString xyFile = "XY.txt";

  QWidget* PanelXY = nullptr;
  QSplitter* SplitterXY = nullptr;
  TDiagramm* xyDiagram = nullptr;
  QTableView* xygrid = nullptr;
  QMenu* xymenu = nullptr;
  QPushButton* ButtonXY = nullptr;
  QComboBox* ComboBoxXYX = nullptr;
  QComboBox* ComboBoxXYY = nullptr;
  QLabel* LabelX = nullptr;
  QLabel* LabelY = nullptr;
  QComboBox* xytime = nullptr;
  QProgressBar* xybar = nullptr;
  QPushButton* BitBtnXY = nullptr;

 private:
  void CreateChart(QWidget* tab);
  QWidget* CreateControls(QWidget* tab);
  void StopRecording();
  void StartRecording();
  void AddPoint(XyPoint point, double xv, double yv);
  void ShowInk(int position);
  void SetInkBusy(bool busy);
  double CountsPerVolt() const;

  // Position of the cursor marker on the chart, in volts; kNoMarker: none drawn.
  static constexpr double kNoMarker = -1234;

  PageHost& host_;
  Board& board_;
  SaveDirectory& saveDirectory_;
  QTimer& timer_;
  XyExport* export_ = nullptr;
  XyRecording recording_;
  double xyLastX_ = kNoMarker;
  double xyLastY_ = kNoMarker;
};

}  // namespace tarvik
