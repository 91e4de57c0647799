#include "recorders/yt_recorder_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <cmath>

#include "pages/page_host.h"
#include "recorders/chart.h"
#include "recorders/recorder_tab.h"
#include "recorders/time_bases.h"

namespace tarvik {
namespace {

constexpr const char* kIdle = "&Start";
constexpr const char* kRunning = "&Stop";
constexpr int kInitialTimeBase = 3;

QString Volts(double volts) {
  return QString::number(volts, 'f', 2);
}

}  // namespace

YtRecorderPage::YtRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory,
                               QTimer& YTtimer, QWidget* tabSheet)
    : QObject(tabSheet),
      host_(host),
      saveDirectory_(saveDirectory),
      timer_(YTtimer),
      recorder_(board) {
  const RecorderTab tab = BuildRecorderTab(
      tabSheet, {"PanelYT", "ytDiagram", "ytgrid", "ytmenu", "ytAStext", "ytASbitmap"});
  PanelYT = tab.panel;
  ytDiagram = tab.chart;
  ytgrid = tab.grid;
  ytmenu = tab.menu;
  ytAStext = tab.asText;
  ytASbitmap = tab.asBitmap;
  plotter_ = std::make_unique<ChartPlotter>(*ytDiagram);
  CreateControls(tab.row);
  SetUpChart();
  export_ = new RecorderExport(host_, saveDirectory_, *ytDiagram, *ytgrid);

  timer_.stop();
  connect(&timer_, &QTimer::timeout, this, &YtRecorderPage::YTtimerTimer);
  connect(ButtonYT, &QPushButton::clicked, this, &YtRecorderPage::ButtonYTClick);
  connect(Timeyt, &QComboBox::currentIndexChanged, this, &YtRecorderPage::TimeytChange);
  connect(ytchannel, &QComboBox::currentIndexChanged, this, &YtRecorderPage::ytchannelChange);
  connect(BitBtnYT, &QPushButton::clicked, this,
          [this] { KopierenalsText1Click(ExportTarget::Clipboard); });
  connect(ytAStext, &QAction::triggered, this,
          [this] { KopierenalsText1Click(ExportTarget::Clipboard); });
  connect(ytASbitmap, &QAction::triggered, this, &YtRecorderPage::ytASbitmapClick);
}

void YtRecorderPage::CreateControls(QWidget* row) {
  ButtonYT = MakeInRow<QPushButton>(row, "ButtonYT", 4, 7, 64, 32);
  ButtonYT->setText(kIdle);
  Timeyt = MakeInRow<QComboBox>(row, "Timeyt", 72, 11, 100, 24);
  for (const char* item : TimeBaseItems) Timeyt->addItem(QString::fromUtf8(item));
  Timeyt->setCurrentIndex(kInitialTimeBase);
  ytchannel = MakeInRow<QComboBox>(row, "ytchannel", 176, 11, 118, 24);
  for (const YtChannel& channel : YtChannels) ytchannel->addItem(QString::fromUtf8(channel.item));
  ytchannel->setCurrentIndex(0);
  ytdauer = MakeInRow<QCheckBox>(row, "ytdauer", 298, 13, 62, 20);
  ytdauer->setText("&Dauer");
  BitBtnYT = MakeCopyButton(row, "BitBtnYT", 362, 7, 32);
  LabelYTA = MakeInRow<QLabel>(row, "LabelYTA", 398, 1, 60, 14);
  LabelYTA->setText("A: ");
  LabelYTB = MakeInRow<QLabel>(row, "LabelYTB", 398, 16, 60, 14);
  LabelYTB->setText("B: ");
  LabelYTC = MakeInRow<QLabel>(row, "LabelYTC", 398, 31, 60, 14);
  LabelYTC->setText("R: ");
}

void YtRecorderPage::SetUpChart() {
  ytDiagram->OnPainted = [this](TDiagramm&) { YTDiagramPainted(); };
  ytDiagram->SetYmax(5);
  ytDiagram->SetYdiv(0);
  ytDiagram->SetXmax(10);
  ytDiagram->SetXdiv(0);
  ytDiagram->SetCaptionX("s");
  ytDiagram->SetCaptionY("V");
}

double YtRecorderPage::CountsPerVolt() const {
  return host_.CountsPerVolt();
}

void YtRecorderPage::ApplyVoltageScale(bool threeVolt) {
  ytDiagram->SetYmax(threeVolt ? 3.5 : 5);
  ytDiagram->SetYdiv(threeVolt ? 0.5 : 0);
  ytDiagram->Invalidate();
}

void YtRecorderPage::ButtonYTClick() {
  if (host_.CtrlHeld()) {
    SelectSaveDirectory(host_, saveDirectory_);
    return;
  }
  StartOrStop();
}

void YtRecorderPage::StartOrStop() {
  if (ButtonYT->text() != kIdle)
    Stop();
  else
    Start();
}

void YtRecorderPage::Start() {
  const int interval = recorder_.Start(Timeyt->currentIndex(), ytdauer->isChecked());
  ytDiagram->Invalidate();
  timer_.setInterval(interval);
  ButtonYT->setText(kRunning);
  host_.ShowStatus(" TY-Schreiber gestartet");
  timer_.start();
  YTtimerTimer();
}

void YtRecorderPage::Stop() {
  timer_.stop();
  host_.ShowStatus(" TY-Schreiber beendet");
  ButtonYT->setText(kIdle);
}

// One sample. At the end of a run the button's caption decides what the Start/Stop
// operation does: a continuous run starts again at once with a new file, a single run
// stops. The run's end never asks for a save directory, even with Ctrl held.
void YtRecorderPage::YTtimerTimer() {
  YtReadout readout;
  const auto tick = recorder_.Sample(Timeyt->currentIndex(), ytchannel->currentIndex(),
                                     ytdauer->isChecked(), CountsPerVolt(), *plotter_, readout);
  if (tick == YtRecorder::Tick::Failed) {
    host_.Disconnect();
    return;
  }
  ShowReadout(readout);
  if (tick == YtRecorder::Tick::RunEnded) {
    timer_.stop();
    ButtonYT->setText(ytdauer->isChecked() ? kIdle : kRunning);
    StartOrStop();
  }
  if (timer_.interval() >= kFileWriteIntervalMs) KopierenalsText1Click(ExportTarget::DataFile);
}

void YtRecorderPage::ShowReadout(const YtReadout& readout) {
  LabelYTA->setText("A: " + Volts(readout.voltsA));
  LabelYTB->setText("B: " + Volts(readout.voltsB));
  if (readout.voltsR) LabelYTC->setText("R: " + Volts(*readout.voltsR));
}

void YtRecorderPage::YTDiagramPainted() {
  recorder_.Repaint(ytchannel->currentIndex(), CountsPerVolt(), *plotter_);
}

void YtRecorderPage::TimeytChange() {
  const int index = Timeyt->currentIndex();
  ytDiagram->SetXmax(TimeBaseSeconds(index));
  ytDiagram->SetXdiv(TimeBaseXdiv[index]);
  ytDiagram->Paint();
}

void YtRecorderPage::ytchannelChange() {
  const YtChannel& channel = YtChannels[ytchannel->currentIndex()];
  const double fullScale = std::pow(255 / CountsPerVolt(), channel.power);
  ytDiagram->SetCaptionY(QString::fromUtf8(channel.captionY));
  ytDiagram->SetYmin(channel.low * fullScale);
  ytDiagram->SetYmax(channel.high * fullScale);
  ytDiagram->Invalidate();
}

void YtRecorderPage::KopierenalsText1Click(ExportTarget target) {
  export_->CopyAsText(
      target, recorder_.Count(),
      [this] { return YtTable(recorder_.Samples(), ytchannel->currentIndex(), CountsPerVolt()); },
      recorder_.File());
}

void YtRecorderPage::ytASbitmapClick() {
  export_->CopyAsPicture();
}

}  // namespace tarvik
