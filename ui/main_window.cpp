#include "ui/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "device/device_layer.h"
#include "program/program_page.h"
#include "recorders/bit_recorder_page.h"
#include "recorders/xy_recorder_page.h"
#include "recorders/yt_recorder_page.h"
#include "ui/io_panel.h"
#include "ui/start_page.h"

namespace tarvik {

void SetTimerEnabled(QTimer* timer, bool on) {
  if (!on)
    timer->stop();
  else if (!timer->isActive())
    timer->start();
}

TForm1::TForm1(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      keyboardModifiers([] { return QGuiApplication::queryKeyboardModifiers(); }),
      showMessage(
          [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); }) {
  setObjectName("Form1");
  setWindowTitle(" Tarvik Rubrin");
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  setFont(font);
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
}

TForm1::~TForm1() {
  FormDestroy();
}

void TForm1::ShowStatus(const QString& text) {
  StatusBar1->showMessage(text);
}

QString TForm1::StatusText() const {
  return StatusBar1->currentMessage();
}

void TForm1::CreateTabs() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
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
  PageControl1->setCurrentIndex(kIoTab);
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

// Start-up work in a fixed order: the pages build their controls (meters, charts and
// recorder buffers, program lists, version text), then a program file named on the
// command line is loaded, the width is fitted to the meters, and last the devices
// read their settings and greet on the LCD.
void TForm1::FormCreate(const QStringList& arguments) {
  ioPanel = new IoPanel(*this, TabSheet2);
  ytRecorder = new YtRecorderPage(*this, TabSheet3);
  xyRecorder = new XyRecorderPage(*this, TabSheet4);
  bitRecorder = new BitRecorderPage(*this, TabSheet5);
  programPage = new ProgramPage(*this, TabSheet6);
  startPage = new StartPage(*this, TabSheet1);

  if (!arguments.isEmpty() && programPage->LoadProgramFile(arguments.first()))
    PageControl1->setCurrentIndex(kProgramTab);

  resize(ioPanel->StartWidth(), height());
  Devices().LoadSettings();
  TimerCOM->start();
  Timer2->start();
}

void TForm1::PageControl1Change() {
  const int page = PageControl1->currentIndex();
  ioPanel->SetPolling(page == kIoTab);
  SetTimerEnabled(xytimer, xyRecorder->IsRecording() || page == kXyTab);
  ioPanel->ToggleBoxSet();
  MenuItem2->menuAction()->setVisible(page == kProgramTab && programPage->MenuWanted());
}

void TForm1::FormDestroy() {
  Devices().ClosePort();
  Devices().ShutdownDevices();
}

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

// Only the first of several dropped files is loaded.
void TForm1::FormDropFiles(const QStringList& files) {
  if (programPage->LoadProgramFile(files.first())) PageControl1->setCurrentIndex(kProgramTab);
}

}  // namespace tarvik
