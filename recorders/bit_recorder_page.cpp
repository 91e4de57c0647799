#include "recorders/bit_recorder_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "recorders/chart.h"
#include "recorders/recorder_tab.h"
#include "recorders/time_bases.h"
#include "ui/io_panel.h"
#include "ui/main_window.h"

namespace tarvik {
namespace {

constexpr const char* kIdle = "&Start";
constexpr const char* kRunning = "&Stop";
constexpr int kInitialTimeBase = 3;
constexpr int kTraceCount = 8;

}  // namespace

BitRecorderPage::BitRecorderPage(TForm1& form, QWidget* tabSheet) : QObject(&form), form_(form) {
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
  export_ = new RecorderExport(form_, *ddDiagram, *ddgrid);

  connect(form_.DDTimer, &QTimer::timeout, this, &BitRecorderPage::DDTimerTimer);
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
  if (form_.CtrlHeld()) {
    SelectSaveDirectory(form_);
    return;
  }
  StartOrStop();
}

void BitRecorderPage::StartOrStop() {
  if (ButtonDD->text() != kIdle) {
    form_.DDTimer->stop();
    ButtonDD->setText(kIdle);
    form_.ShowStatus(" Bit-Schreiber beendet");
    return;
  }
  const int interval = recorder_.Start(ddtime->currentIndex(), bitdauer->isChecked());
  ddDiagram->Invalidate();
  form_.DDTimer->setInterval(interval);
  form_.DDTimer->start();
  ButtonDD->setText(kRunning);
  DDTimerTimer();
  form_.ShowStatus(" Bit-Schreiber gestartet");
}

// One sample; the end of a run works as in the Y-t recorder.
void BitRecorderPage::DDTimerTimer() {
  const auto tick = recorder_.Sample(ddtime->currentIndex(), *plotter_);
  if (tick == BitRecorder::Tick::Failed) {
    form_.ioPanel->NoHardClick();
    return;
  }
  if (tick == BitRecorder::Tick::RunEnded) {
    form_.DDTimer->stop();
    ButtonDD->setText(bitdauer->isChecked() ? kIdle : kRunning);
    StartOrStop();
  }
  if (form_.DDTimer->interval() >= kFileWriteIntervalMs)
    KopierenalsText2Click(ExportTarget::DataFile);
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
