#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <ctime>

#include "analysis/recorder_runs.h"
#include "analysis_window/analysis_window.h"
#include "classview/addresses.h"
#include "classview/class_view.h"
#include "classview/class_view_dialog.h"
#include "classview/recorder_feed.h"
#include "device/device_layer.h"
#include "device/shown_text.h"
#include "pages/compact_tabs.h"
#include "pages/message_box.h"
#include "pages/timers.h"
#include "program/program_file.h"
#include "program/program_page.h"
#include "recorders/bit_recorder_page.h"
#include "recorders/xy_recorder_page.h"
#include "recorders/yt_recorder_page.h"
#include "ui/command_line.h"
#include "ui/io_panel.h"
#include "ui/start_page.h"

namespace tarvik {
namespace {

// "MS Sans Serif", 11 pixels high. Linux has no such font, and the usual fallback is so
// much wider that the six tab captions no longer fit the window side by side; Liberation
// Sans, made to Arial's metrics, is the narrower stand-in, and without it the system's
// fallback is used.
QFont DesignedFont() {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Liberation Sans"});
  font.setPixelSize(11);
  return font;
}

}  // namespace

TForm1::TForm1(DeviceLayer& devices, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      keyboardModifiers([] { return QGuiApplication::queryKeyboardModifiers(); }),
      showMessage([this](const QString& text) {
        ShowPlainMessage(this, QMessageBox::Information, windowTitle(), text);
      }),
      chooseDirectory([this] { return QFileDialog::getExistingDirectory(this); }),
      // The dialog's own question would show the name as markup when it looks like
      // HTML; the window asks instead (ChooseFileToSave).
      chooseFileToSave([this](const QString& title, const QString& path, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, path, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
      }),
      confirmReplace([this](const QString& title, const QString& name) {
        return ShowPlainMessage(
                   this, QMessageBox::Warning, title,
                   "Die Datei \"" + name + "\" existiert bereits.\nSoll sie überschrieben werden?",
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
      }),
      classViewAddresses(NetworkAddresses),
      devices_(devices) {
  setObjectName("Form1");
  setWindowTitle(" Tarvik Rubrin");
  setFont(DesignedFont());
  // Message boxes and tooltips are windows of their own: they take the font the
  // application sets for their class, not the window's.
  QApplication::setFont(DesignedFont(), "QMessageBox");
  QToolTip::setFont(DesignedFont());
  setAcceptDrops(true);
  resize(437, 475);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setFixedHeight(23);
  setStatusBar(StatusBar1);
  ShowStatus(" Version für simuliertes Norvex: Arduino, Pi Pico RP2040, DigiSpark");

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  setMenuBar(MainMenu1);
  MenuItem2 = MainMenu1->addMenu("Programm-&Menü");
  MenuItem2->setObjectName("MenuItem2");
  MenuItem2->menuAction()->setVisible(false);

  CreateTabs();
  CreateTimers();
  FormCreate(arguments);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
  connect(new QShortcut(QKeySequence("Ctrl+K"), this), &QShortcut::activated, this,
          &TForm1::ShowClassView);
}

TForm1::~TForm1() {
  FormDestroy();
}

QString TForm1::StatusText() const {
  return StatusBar1->currentMessage();
}

void TForm1::CreateTabs() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  UseCompactTabs(*PageControl1->tabBar());
  setCentralWidget(PageControl1);
  const struct {
    QWidget** sheet;
    const char* name;
    const char* caption;
  } tabs[] = {
      {&TabSheet1, "TabSheet1", "&Tarvik"},        {&TabSheet2, "TabSheet2", "&Ein-/Ausgänge"},
      {&TabSheet3, "TabSheet3", "T&Y-Schreiber"},  {&TabSheet4, "TabSheet4", "&XY-Schreiber"},
      {&TabSheet5, "TabSheet5", "&Bit-Schreiber"}, {&TabSheet6, "TabSheet6", "&Programm"},
  };
  for (const auto& tab : tabs) {
    *tab.sheet = new QWidget;
    (*tab.sheet)->setObjectName(tab.name);
    PageControl1->addTab(*tab.sheet, QString::fromUtf8(tab.caption));
  }
  PageControl1->setCurrentIndex(static_cast<int>(Tab::kIo));
}

QTimer* TForm1::MakeTimer(const char* name, int intervalMs) {
  auto* timer = new QTimer(this);
  timer->setObjectName(name);
  timer->setInterval(intervalMs);
  return timer;
}

void TForm1::CreateTimers() {
  TimerCOM = MakeTimer("TimerCOM", 1000);
  Timer2 = MakeTimer("Timer2", 50);
  YTtimer = MakeTimer("YTtimer", 50);
  xytimer = MakeTimer("xytimer", 1000);
  DDTimer = MakeTimer("DDTimer", 1000);
  TimerRun = MakeTimer("TimerRun", 200);
  TimerScroll = MakeTimer("TimerScroll", 100);
}

// Each page gets the host, the board or device layer it works with, and its timers.
void TForm1::CreatePages() {
  ioPanel = new IoPanel(*this, devices_, *Timer2, *TimerCOM, TabSheet2);
  ytRecorder = new YtRecorderPage(*this, devices_, saveDirectory_, *YTtimer, TabSheet3);
  xyRecorder = new XyRecorderPage(*this, devices_, saveDirectory_, *xytimer, TabSheet4);
  bitRecorder = new BitRecorderPage(*this, devices_, saveDirectory_, *DDTimer, TabSheet5);
  programPage = new ProgramPage(*this, devices_, *TimerRun, *MenuItem2, TabSheet6);
  startPage = new StartPage(*this, devices_, *TimerScroll, TabSheet1);
}

// What one page's change means for the others.
void TForm1::ConnectPages() {
  connect(ioPanel, &IoPanel::voltageScaleChanged, ytRecorder, &YtRecorderPage::ApplyVoltageScale);
  connect(ioPanel, &IoPanel::voltageScaleChanged, xyRecorder, &XyRecorderPage::ApplyVoltageScale);
}

// Start-up work in a fixed order: the pages build their controls (meters, charts and
// recorder buffers, program lists, version text), then a program file named on the
// command line is loaded, the width is fitted to the meters, and last the devices
// read their settings and greet on the LCD.
void TForm1::FormCreate(const QStringList& arguments) {
  CreatePages();
  ConnectPages();

  std::vector<std::string> given;
  for (const QString& argument : arguments) given.push_back(argument.toStdString());
  const StartFiles files = FilesToOpen(given);
  if (experiment::IsExperimentFile(files.program))
    OpenExperimentFile(QString::fromStdString(files.program));
  else if (!files.program.empty() &&
           programPage->LoadProgramFile(QString::fromStdString(files.program)))
    ShowTab(Tab::kProgram);
  if (!files.analysis.empty()) {
    ShowAnalysisWindow();
    QStringList paths;
    for (const std::string& path : files.analysis) paths << QString::fromStdString(path);
    analysisWindow->OpenFiles(paths);
  }

  resize(ioPanel->StartWidth(), height());
  devices_.LoadSettings();
  TimerCOM->start();
  Timer2->start();
}

void TForm1::PageControl1Change() {
  const int page = PageControl1->currentIndex();
  ioPanel->SetPolling(page == static_cast<int>(Tab::kIo));
  SetTimerEnabled(*xytimer, xyRecorder->Running() || page == static_cast<int>(Tab::kXy));
  ioPanel->ToggleBoxSet();
  MenuItem2->menuAction()->setVisible(page == static_cast<int>(Tab::kProgram) &&
                                      programPage->MenuWanted());
}

void TForm1::FormDestroy() {
  delete classView;  // ends the class view before the pages it reads go
  devices_.ClosePort();
  devices_.ShutdownDevices();
}

// ---- the host of the pages ---------------------------------------------------------

void TForm1::ShowStatus(const QString& text) {
  StatusBar1->showMessage(text);
}

bool TForm1::CtrlHeld() const {
  return keyboardModifiers() & Qt::ControlModifier;
}

void TForm1::ShowMessage(const QString& text) {
  showMessage(text);
}

QString TForm1::ChooseDirectory() {
  return chooseDirectory();
}

// A file that exists is replaced only when the user says so; otherwise the dialog comes
// back with the name chosen, as the toolkit's own dialog stays open.
QString TForm1::ChooseFileToSave(const QString& title, const QString& name, const QString& filter) {
  const QString start =
      lastSaveFileDirectory_.isEmpty() ? QDir::currentPath() : lastSaveFileDirectory_;
  QString suggested = QDir(start).filePath(name);
  for (;;) {
    const QString chosen = chooseFileToSave(title, suggested, filter);
    if (chosen.isEmpty()) return chosen;
    const QFileInfo file(chosen);
    lastSaveFileDirectory_ = file.absolutePath();
    if (!file.exists() ||
        confirmReplace(title, QString::fromStdString(ShownName(file.fileName().toStdString()))))
      return chosen;
    suggested = chosen;
  }
}

void TForm1::SetCaption(const QString& caption) {
  setWindowTitle(caption);
}

double TForm1::CountsPerVolt() const {
  return ioPanel->CountsPerVolt();
}

QString TForm1::SelectedPort() const {
  return ioPanel->SelectedPort();
}

void TForm1::Connect() {
  ioPanel->Button1Click();
}

void TForm1::Disconnect() {
  ioPanel->NoHardClick();
}

void TForm1::ToggleRecorder(Recorder which) {
  switch (which) {
    case Recorder::kYt:
      return ytRecorder->StartStopClick();
    case Recorder::kXy:
      return xyRecorder->StartStopClick();
    case Recorder::kBit:
      return bitRecorder->StartStopClick();
  }
}

// Widens the window to show the analog output panel beside the meters, and narrows it
// back to the start width the next time.
void TForm1::ToggleWideWindow() {
  const bool widen = !ioPanel->AnalogOutputShown() || width() < ioPanel->WideWidth();
  ioPanel->ShowAnalogOutput(widen);
  resize(widen ? ioPanel->WideWidth() : ioPanel->StartWidth(), height());
}

void TForm1::ShowTab(Tab tab) {
  PageControl1->setCurrentIndex(static_cast<int>(tab));
}

// The class view reads the board and the recordings on its own timer; the dialog owns
// it, so closing the dialog (or the window, its parent) ends it.
void TForm1::ShowClassView() {
  if (classView) {
    classView->raise();
    classView->activateWindow();
    return;
  }
  auto feed = std::make_shared<RecorderFeed>(
      devices_,
      WindowRecorders{ytRecorder->Recorder(), xyRecorder->Recorder(), bitRecorder->Recorder()},
      [this] { return CountsPerVolt(); },
      [this](std::string_view input) -> std::optional<analysis::Calibration> {
        if (analysisWindow == nullptr) return std::nullopt;
        return analysisWindow->Record().CalibrationOf(input);
      });
  auto view = std::make_unique<ClassView>(
      [feed](LiveValues& values, RecordingFeed& recording) { feed->Poll(values, recording); });
  const int configured = devices_.settings().klasseport;
  if (!view->Start(classViewAddresses(), PortsToTry(configured))) {
    ShowMessage(configured > 0
                    ? QString("Die Klassenansicht kann Port %1 nicht öffnen.").arg(configured)
                    : "Die Klassenansicht findet keinen freien Port ab 8080.");
    return;
  }
  classView = new ClassViewDialog(std::move(view), this);
  classView->show();
}

// One analysis window for the whole session: a further recording joins it as a run. It
// is a window of its own, closed with the main window.
void TForm1::OpenAnalysis(Recorder which) {
  ShowAnalysisWindow();
  analysisWindow->AddRun(RecordingOf(which), OriginOf(which));
}

// A copy of the recording, in the volts and with the inputs its page shows.
analysis::Run TForm1::RecordingOf(Recorder which) const {
  switch (which) {
    case Recorder::kYt:
      return analysis::YtRun(ytRecorder->Recorder().Samples(),
                             ytRecorder->ytchannel->currentIndex(), CountsPerVolt(),
                             ytRecorder->Recorder().StartedAt());
    case Recorder::kXy:  // the X-y recorder keeps no start time
      return analysis::XyRun(xyRecorder->Recorder().Points(),
                             xyRecorder->ComboBoxXYX->currentIndex(),
                             xyRecorder->ComboBoxXYY->currentIndex(), CountsPerVolt(), 0);
    case Recorder::kBit:
      return analysis::BitRun(bitRecorder->Recorder().Samples(),
                              bitRecorder->Recorder().StartedAt());
  }
  return {};
}

AnalysisWindow& TForm1::Analysis() {
  if (analysisWindow == nullptr) {
    analysisWindow = new AnalysisWindow(this);
    analysisWindow->windowPart = [this] { return ExperimentPart(); };
    analysisWindow->openWindowPart = [this](const experiment::Experiment& experiment,
                                            experiment::Kind kind, const QString& path) {
      TakeExperimentPart(experiment, kind, path);
    };
    analysisWindow->showClassView = [this] { ShowClassView(); };
  }
  return *analysisWindow;
}

void TForm1::ShowAnalysisWindow() {
  Analysis();
  analysisWindow->show();
  analysisWindow->raise();
  analysisWindow->activateWindow();
}

// ---- dropped files -------------------------------------------------------------------

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  if (!files.isEmpty()) FormDropFiles(files);
  event->acceptProposedAction();
}

// Only the first of several dropped files is loaded: a program, or an experiment.
void TForm1::FormDropFiles(const QStringList& files) {
  if (experiment::IsExperimentFile(files.first().toStdString()))
    OpenExperimentFile(files.first());
  else if (programPage->LoadProgramFile(files.first()))
    ShowTab(Tab::kProgram);
}

// Its runs into the analysis window, the rest into this window; a template brings no
// runs and leaves the analysis window closed, but its calibrations and notes go there.
void TForm1::OpenExperimentFile(const QString& path) {
  const experiment::ReadExperiment read = experiment::OpenExperiment(path.toStdString());
  if (!read.experiment) {
    ShowMessage(QString::fromStdString(ShownName(read.problem)));
    return;
  }
  ShowRuns(*read.experiment);
  TakeExperimentPart(*read.experiment, read.kind, path);
}

void TForm1::ShowRuns(const experiment::Experiment& experiment) {
  if (!experiment.runs.empty()) ShowAnalysisWindow();
  Analysis().OpenExperiment(experiment);
}

// ---- the autosave's view of the recorders --------------------------------------------

namespace {

std::string Text(const QString& text) {
  return text.toStdString();
}

std::string VoltageScale(const TForm1& window) {
  return window.CountsPerVolt() == 51 ? "5 V" : "3,3 V";
}

// What a timed recorder's run was recorded with, as a template would set it again.
experiment::Settings TimedSettings(const TimedRecorderPage& page, const TForm1& window) {
  return {{"Zeitbasis", Text(page.timeBase->currentText())},
          {"Dauer", page.continuous->isChecked() ? "ja" : "nein"},
          {"Spannung", VoltageScale(window)}};
}

}  // namespace

experiment::RunOrigin TForm1::OriginOf(Recorder which) const {
  switch (which) {
    case Recorder::kYt: {
      experiment::Settings settings = TimedSettings(*ytRecorder, *this);
      settings.emplace_back("Kanal", Text(ytRecorder->ytchannel->currentText()));
      return {"TY", settings};
    }
    case Recorder::kXy:
      return {"XY",
              {{"X", Text(xyRecorder->ComboBoxXYX->currentText())},
               {"Y", Text(xyRecorder->ComboBoxXYY->currentText())},
               {"Geschwindigkeit", Text(xyRecorder->xytime->currentText())},
               {"Spannung", VoltageScale(*this)}}};
    case Recorder::kBit:
      return {"DD", TimedSettings(*bitRecorder, *this)};
  }
  return {};
}

std::vector<experiment::WatchedRecorder> TForm1::WatchedRecorders() {
  YtRecorderPage& yt = *ytRecorder;
  XyRecorderPage& xy = *xyRecorder;
  BitRecorderPage& bit = *bitRecorder;
  const auto stored = [this](analysis::Run run, Recorder which) {
    experiment::RunOrigin origin = OriginOf(which);
    return experiment::StoredRun{std::move(run), origin.recorder, origin.settings};
  };
  const auto now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  return {
      {[&yt] { return yt.Recorder().Running(); }, [&yt] { return yt.Recorder().Runs(); },
       [&yt] { return yt.Recorder().Count(); },
       [this, &yt, stored, now](std::size_t first) {
         return stored(analysis::YtRun(yt.Recorder().Samples().subspan(first),
                                       yt.ytchannel->currentIndex(), CountsPerVolt(), now()),
                       Recorder::kYt);
       }},
      {[&xy] { return xy.Recorder().Running(); }, [&xy] { return xy.Recorder().Runs(); },
       [&xy] { return xy.Recorder().Count(); },
       [this, &xy, stored, now](std::size_t first) {
         return stored(
             analysis::XyRun(xy.Recorder().Points().subspan(first), xy.ComboBoxXYX->currentIndex(),
                             xy.ComboBoxXYY->currentIndex(), CountsPerVolt(), now()),
             Recorder::kXy);
       }},
      {[&bit] { return bit.Recorder().Running(); }, [&bit] { return bit.Recorder().Runs(); },
       [&bit] { return bit.Recorder().Count(); },
       [&bit, stored, now](std::size_t first) {
         return stored(analysis::BitRun(bit.Recorder().Samples().subspan(first), now()),
                       Recorder::kBit);
       }},
  };
}

// ---- experiment files ------------------------------------------------------------------

namespace {

// Selects the item showing `text`; a text the list does not have leaves it as it is.
void SelectText(QComboBox* list, const std::string& text) {
  const int index = list->findText(QString::fromStdString(text));
  if (index >= 0) list->setCurrentIndex(index);
}

std::string Setting(const experiment::Settings& settings, std::string_view key) {
  for (const auto& [name, value] : settings)
    if (name == key) return value;
  return {};
}

}  // namespace

experiment::Experiment TForm1::ExperimentPart() const {
  experiment::Experiment part;
  part.program = ProgramFileText(programPage->program().lines());
  part.settings = {{"TY.Zeitbasis", Text(ytRecorder->timeBase->currentText())},
                   {"TY.Dauer", ytRecorder->continuous->isChecked() ? "ja" : "nein"},
                   {"TY.Kanal", Text(ytRecorder->ytchannel->currentText())},
                   {"XY.X", Text(xyRecorder->ComboBoxXYX->currentText())},
                   {"XY.Y", Text(xyRecorder->ComboBoxXYY->currentText())},
                   {"XY.Geschwindigkeit", Text(xyRecorder->xytime->currentText())},
                   {"DD.Zeitbasis", Text(bitRecorder->timeBase->currentText())},
                   {"DD.Dauer", bitRecorder->continuous->isChecked() ? "ja" : "nein"},
                   {"Spannung", VoltageScale(*this)}};
  return part;
}

void TForm1::TakeExperimentPart(const experiment::Experiment& experiment, experiment::Kind kind,
                                const QString& path) {
  if (!experiment.program.empty() && programPage->LoadProgramText(experiment.program, path))
    ShowTab(Tab::kProgram);
  if (kind == experiment::Kind::kTemplate) {
    const experiment::Settings& s = experiment.settings;
    SelectText(ytRecorder->timeBase, Setting(s, "TY.Zeitbasis"));
    ytRecorder->continuous->setChecked(Setting(s, "TY.Dauer") == "ja");
    SelectText(ytRecorder->ytchannel, Setting(s, "TY.Kanal"));
    SelectText(xyRecorder->ComboBoxXYX, Setting(s, "XY.X"));
    SelectText(xyRecorder->ComboBoxXYY, Setting(s, "XY.Y"));
    SelectText(xyRecorder->xytime, Setting(s, "XY.Geschwindigkeit"));
    SelectText(bitRecorder->timeBase, Setting(s, "DD.Zeitbasis"));
    bitRecorder->continuous->setChecked(Setting(s, "DD.Dauer") == "ja");
    const std::string scale = Setting(s, "Spannung");
    if (!scale.empty() && scale != VoltageScale(*this)) ioPanel->AnalClick();
  }
  const experiment::Notes& notes = experiment.notes;
  if (!notes.title.empty() || !notes.instructions.empty())
    ShowMessage(QString::fromStdString(notes.title + (notes.title.empty() ? "" : "\n\n") +
                                       notes.instructions));
}

}  // namespace tarvik
