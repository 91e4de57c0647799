#pragma once
// What the three recorder tabs share: the frame (above a splitter, a panel in which the
// chart and the hidden table of values fill the same area; below it, the controls), the
// chart's context menu with its copy and save items, the Start/Stop button whose caption shows the
// run state, Ctrl + Start choosing the save directory, the status texts, the copy button and menu
// items, and the data file that slow recordings keep up to date.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/recorder_kind.h"
#include "recorders/chart_plotter.h"
#include "recorders/export_table.h"
#include "recorders/recorder_export.h"
#include "recorders/spreadsheet_file.h"

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QWidget;

namespace tarvik {

class PageHost;
class SaveDirectory;

// The chart's ranges and captions at start-up.
struct ChartStart {
  double Xmax, Xdiv, Ymax, Ydiv;
  const char* CaptionX;
  const char* CaptionY;
};

// One recorder tab as designed: the names of its shared controls, its status texts, the
// height of its control area and how its chart starts.
struct RecorderDesign {
  const char* splitter;
  const char* panel;
  const char* controls;
  int controlsHeight;
  const char* chart;
  const char* grid;
  const char* menu;
  const char* asText;      // "Kopieren als Text"
  const char* asBitmap;    // "Kopieren als Bild"
  const char* asCsv;       // "Speichern als CSV …"
  const char* asPng;       // "Speichern als Bild …"
  const char* fileStem;    // the name the save dialogs suggest, before its extension
  const char* toAnalysis;  // "Auswerten …"
  const char* startStop;
  const char* copyButton;
  const char* started;  // none: a start shows no status
  const char* stopped;
  // A run's first sample comes before the status text at the start; after it, a failed
  // first read leaves the disconnect message in the status bar.
  bool startedAfterFirstSample;
  ChartStart chartStart;
};

// What the page's owner hands over: its timer handler, the chart's OnPainted and, for a
// recorder with a live cursor on its chart, what takes the cursor off and puts it back.
struct RecorderHandlers {
  std::function<void()> tick;
  std::function<void()> painted;
  std::function<void()> toggleCursor = {};
};

class RecorderPage : public QObject {
  Q_OBJECT

 public:
  ~RecorderPage() override;

  // The Start/Stop button: starts or stops a run; with Ctrl held it chooses the save
  // directory instead.
  void StartStopClick();
  // The run state, which the button's caption shows.
  virtual bool Running() const = 0;
  // Copy as text: the copy button and the menu item copy to the clipboard, the timer
  // writes the data file.
  void CopyAsText(ExportTarget target);
  // The chart as drawn, without a live cursor, as a picture on the clipboard.
  void CopyAsPicture();

  QSplitter* splitter = nullptr;
  QFrame* panel = nullptr;
  TDiagramm* chart = nullptr;
  QTableView* grid = nullptr;
  QMenu* menu = nullptr;
  QAction* asText = nullptr;
  QAction* asBitmap = nullptr;
  QAction* asCsv = nullptr;
  QAction* asPng = nullptr;
  QAction* classView = nullptr;  // "Klasse zeigen …"
  QAction* toAnalysis = nullptr;
  QWidget* controls = nullptr;
  QPushButton* startStop = nullptr;
  QPushButton* copyButton = nullptr;

 protected:
  // Builds the frame of the `kind` of recorder in `tabSheet`; `timer` calls `handlers.tick`.
  RecorderPage(PageHost& host, SaveDirectory& saveDirectory, QTimer& timer, QWidget* tabSheet,
               Recorder kind, RecorderHandlers handlers);

  virtual void Start() = 0;
  virtual void Stop() = 0;
  // What copy as text exports: the counted samples, as a table, into the data file.
  virtual size_t Count() const = 0;
  virtual ExportTable Table() const = 0;
  virtual std::string File() const = 0;
  // What "Speichern als CSV …" writes: the recording with a header row.
  virtual HeadedTable Spreadsheet() const = 0;

  // Adds a save item to the chart's menu before `before`, enabled only while there is a
  // recording; it saves `contents()` in `format`.
  QAction* AddSaveItem(const char* objectName, const SaveFormat& format,
                       std::function<std::string()> contents, QAction* before = nullptr);

  // The first sample of a new run, with the status text that announces it.
  void FirstSample();
  // The caption and the status text after a run stopped.
  void ShowStopped();
  // The caption: "&Stop" while running, "&Start" otherwise.
  void ShowRunState();
  // Slow recordings rewrite their data file on every tick.
  void KeepDataFile();
  double CountsPerVolt() const;
  // A value in volts as the labels show it: two decimals with a point ("2.35").
  static QString Volts(double volts);
  Plotter& ChartPlot() { return *plotter_; }

  PageHost& host_;
  QTimer& timer_;

 private:
  void BuildFrame(QWidget* tabSheet);
  void BuildMenuAndButtons();
  void SetUpChart();
  void EnableSaveItems();
  void OpenAnalysis();

  Recorder kind_;
  const RecorderDesign& design_;
  RecorderHandlers handlers_;
  SaveDirectory& saveDirectory_;
  std::unique_ptr<ChartPlotter> plotter_;
  RecorderExport* export_ = nullptr;
  std::vector<QAction*> recordingItems_;  // enabled only while there is a recording
};

}  // namespace tarvik
