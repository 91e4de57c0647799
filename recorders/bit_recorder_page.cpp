#include "recorders/bit_recorder_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "pages/page_host.h"
#include "recorders/chart.h"
#include "recorders/recorder_tab.h"
#include "recorders/time_bases.h"

namespace tarvik {
namespace {

constexpr const char* kIdle = "&Start";
constexpr const char* kRunning = "&Stop";
constexpr int kInitialTimeBase = 3;
constexpr int kTraceCount = 8;

}  // namespace

BitRecorderPage::BitRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory,
                                 QTimer& DDTimer, QWidget* tabSheet)
    : QObject(tabSheet),
      host_(host),
      saveDirectory_(saveDirectory),
      timer_(DDTimer),
      recorder_(board) {
  const RecorderTab tab = BuildRecorderTab(
      tabSheet, {"PanelDD", "ddDiagram", "ddgrid", "ddmenu", "ddAStext", "ddASbitmap"});
  PanelDD = tab.panel;
  ddDiagram = tab.chart;
  ddgrid = tab.grid;
  ddmenu = tab.menu;
  ddAStext = tab.asText;
  ddASbitmap = tab.asBitmap;
  plotter_ = std::make_unique<ChartPlotter>(*ddDiagram);
  CreateControls(tab.row);
  SetUpChart();
  export_ = new RecorderExport(host_, saveDirectory_, *ddDiagram, *ddgrid);

  connect(&timer_, &QTimer::timeout, this, &BitRecorderPage::DDTimerTimer);
  connect(ButtonDD, &QPushButton::clicked, this, &BitRecorderPage::ButtonDDClick);
  connect(ddtime, &QComboBox::currentIndexChanged, this, &BitRecorderPage::ddtimeChange);
  connect(BitBtnDD, &QPushButton::clicked, this,
          [this] { KopierenalsText2Click(ExportTarget::Clipboard); });
  connect(ddAStext, &QAction::triggered, this,
          [this] { KopierenalsText2Click(ExportTarget::Clipboard); });
  connect(ddASbitmap, &QAction::triggered, this, &BitRecorderPage::ddASbitmapClick);
}

void BitRecorderPage::CreateControls(QWidget* row) {
  ButtonDD = MakeInRow<QPushButton>(row, "ButtonDD", 4, 9, 64, 27);
  ButtonDD->setText(kIdle);
  ddtime = MakeInRow<QComboBox>(row, "ddtime", 72, 11, 100, 24);
  for (const char* item : TimeBaseItems) ddtime->addItem(QString::fromUtf8(item));
  ddtime->setCurrentIndex(kInitialTimeBase);
  bitdauer = MakeInRow<QCheckBox>(row, "bitdauer", 176, 13, 62, 20);
  bitdauer->setText("&Dauer");
  BitBtnDD = MakeCopyButton(row, "BitBtnDD", 240, 9, 27);
}

void BitRecorderPage::SetUpChart() {
  ddDiagram->OnPainted = [this](TDiagramm&) { DDDiagramPainted(); };
  ddDiagram->SetYmax(kTraceCount);
  ddDiagram->SetYdiv(1);
  ddDiagram->SetXmax(10);
  ddDiagram->SetXdiv(0);
  ddDiagram->SetCaptionX("s");
  ddDiagram->SetCaptionY("Bit");
}

void BitRecorderPage::ButtonDDClick() {
  if (host_.CtrlHeld()) {
    SelectSaveDirectory(host_, saveDirectory_);
    return;
  }
  StartOrStop();
}

void BitRecorderPage::StartOrStop() {
  if (ButtonDD->text() != kIdle) {
    timer_.stop();
    ButtonDD->setText(kIdle);
    host_.ShowStatus(" Bit-Schreiber beendet");
    return;
  }
  const int interval = recorder_.Start(ddtime->currentIndex(), bitdauer->isChecked());
  ddDiagram->Invalidate();
  timer_.setInterval(interval);
  timer_.start();
  ButtonDD->setText(kRunning);
  DDTimerTimer();
  host_.ShowStatus(" Bit-Schreiber gestartet");
}

// One sample; the end of a run works as in the Y-t recorder.
void BitRecorderPage::DDTimerTimer() {
  const auto tick = recorder_.Sample(ddtime->currentIndex(), *plotter_);
  if (tick == BitRecorder::Tick::Failed) {
    host_.Disconnect();
    return;
  }
  if (tick == BitRecorder::Tick::RunEnded) {
    timer_.stop();
    ButtonDD->setText(bitdauer->isChecked() ? kIdle : kRunning);
    StartOrStop();
  }
  if (timer_.interval() >= kFileWriteIntervalMs) KopierenalsText2Click(ExportTarget::DataFile);
}

void BitRecorderPage::DDDiagramPainted() {
  recorder_.Repaint(*plotter_);
}

void BitRecorderPage::ddtimeChange() {
  const int index = ddtime->currentIndex();
  ddDiagram->SetXmax(TimeBaseSeconds(index));
  ddDiagram->SetXdiv(TimeBaseXdiv[index]);
}

void BitRecorderPage::KopierenalsText2Click(ExportTarget target) {
  export_->CopyAsText(
      target, recorder_.Count(), [this] { return BitTable(recorder_.Samples()); },
      recorder_.File());
}

void BitRecorderPage::ddASbitmapClick() {
  export_->CopyAsPicture();
}

}  // namespace tarvik
