#pragma once
// TForm1: the program's one window and the one place that knows all pages. It owns
// every control; each tab's controls and handlers live in a page object of the
// subsystem that owns the tab. Pages see the window only as their PageHost, and the
// window wires what one page's action means for another.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "analysis/series.h"
#include "experiment/analysis_record.h"
#include "experiment/experiment_file.h"
#include "experiment/recording_autosave.h"
#include "pages/page_host.h"
#include "recorders/save_directory.h"

class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace tarvik {

class DeviceLayer;
class StartPage;
class IoPanel;
class YtRecorderPage;
class XyRecorderPage;
class BitRecorderPage;
class ProgramPage;
class ClassViewDialog;
class AnalysisWindow;

class TForm1 : public QMainWindow, public PageHost {
  Q_OBJECT

 public:
  // `arguments` are the command-line arguments without the program name; `devices`
  // is the program's one device layer, which outlives the window.
  TForm1(DeviceLayer& devices, const QStringList& arguments, QWidget* parent = nullptr);
  ~TForm1() override;

  QString StatusText() const;
  // The three recorders as the autosave looks at them.
  std::vector<experiment::WatchedRecorder> WatchedRecorders();
  // What an experiment file keeps of this window: the program and the recorders'
  // settings (time bases, "Dauer", channel, X and Y, the voltage scale).
  experiment::Experiment ExperimentPart() const;
  // Opens an experiment file as a double-click, the command line or a drop does.
  void OpenExperimentFile(const QString& path);
  // Shows an experiment's runs in the analysis window (recovered recordings too).
  void ShowRuns(const experiment::Experiment& experiment);
  // Takes that part of the experiment file `path` back: the program into the program
  // tab, the notes shown; a template also sets the recorders as it keeps them.
  void TakeExperimentPart(const experiment::Experiment& experiment, experiment::Kind kind,
                          const QString& path);
  void PageControl1Change();

  // PageHost
  void ShowStatus(const QString& text) override;
  bool CtrlHeld() const override;
  void ShowMessage(const QString& text) override;
  QString ChooseDirectory() override;
  QString ChooseFileToSave(const QString& title, const QString& name,
                           const QString& filter) override;
  void SetCaption(const QString& caption) override;
  double CountsPerVolt() const override;
  QString SelectedPort() const override;
  void Connect() override;
  void Disconnect() override;
  void ToggleRecorder(Recorder which) override;
  void ToggleWideWindow() override;
  void ShowTab(Tab tab) override;
  void ShowClassView() override;
  void OpenAnalysis(Recorder which) override;

  // The modifier keys, the message box (plain text) and the directory chooser; tests
  // replace them so nothing waits for a key or a click.
  std::function<Qt::KeyboardModifiers()> keyboardModifiers;
  std::function<void(const QString&)> showMessage;
  std::function<QString()> chooseDirectory;
  // The save dialog, given title, suggested path and filter; it asks nothing about a
  // file that exists.
  std::function<QString(const QString&, const QString&, const QString&)> chooseFileToSave;
  // Whether the file named `name` may be replaced, asked in a plain-text box titled as
  // the save dialog.
  std::function<bool(const QString& title, const QString& name)> confirmReplace;
  // The addresses the class view listens on; tests keep it to loopback.
  std::function<std::vector<std::string>()> classViewAddresses;

  // Window-level controls.
  QStatusBar* StatusBar1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* MenuItem2 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;
  QWidget* TabSheet4 = nullptr;
  QWidget* TabSheet5 = nullptr;
  QWidget* TabSheet6 = nullptr;

  // The window's timers; each page is handed the timers it drives.
  QTimer* TimerCOM = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* YTtimer = nullptr;
  QTimer* xytimer = nullptr;
  QTimer* DDTimer = nullptr;
  QTimer* TimerRun = nullptr;
  QTimer* TimerScroll = nullptr;

  // The tab pages, in tab order.
  StartPage* startPage = nullptr;
  IoPanel* ioPanel = nullptr;
  YtRecorderPage* ytRecorder = nullptr;
  XyRecorderPage* xyRecorder = nullptr;
  BitRecorderPage* bitRecorder = nullptr;
  ProgramPage* programPage = nullptr;

  // The class view's dialog while the class view runs (Ctrl+K, or a chart's menu).
  QPointer<ClassViewDialog> classView;
  // The analysis window, made the first time a recording is evaluated.
  AnalysisWindow* analysisWindow = nullptr;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateTabs();
  void CreateTimers();
  QTimer* MakeTimer(const char* name, int intervalMs);
  void CreatePages();
  void ConnectPages();
  void FormCreate(const QStringList& arguments);
  void FormDestroy();
  void FormDropFiles(const QStringList& files);
  analysis::Run RecordingOf(Recorder which) const;
  // The recorder's file name ("TY", "XY", "DD") and the settings its recording was made
  // with, as an experiment file keeps them.
  experiment::RunOrigin OriginOf(Recorder which) const;
  // The analysis window, made the first time; it stays hidden until shown.
  AnalysisWindow& Analysis();
  // Makes the analysis window the first time, and brings it to the front.
  void ShowAnalysisWindow();

  DeviceLayer& devices_;
  SaveDirectory saveDirectory_;
  QString lastSaveFileDirectory_;  // where the last save dialog was left, for this run
};

}  // namespace tarvik
