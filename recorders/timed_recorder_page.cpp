#include "recorders/timed_recorder_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRect>
#include <QTimer>

#include "pages/make_widget.h"
#include "pages/page_host.h"
#include "recorders/chart.h"
#include "recorders/time_bases.h"

namespace tarvik {
namespace {

constexpr int kInitialTimeBase = 3;  // " 10 Sekunden"

// The names and places of the row's controls that both timed recorders have.
struct TimedRowDesign {
  QRect startStop;
  const char* timeBase;
  QRect timeBasePlace;
  const char* continuous;
  QRect continuousPlace;
  QRect copyButton;
};

const TimedRowDesign& RowOf(Recorder kind) {
  static const TimedRowDesign kYt = {{4, 7, 64, 32}, "Timeyt",          {72, 11, 100, 24},
                                     "ytdauer",      {298, 13, 62, 20}, {362, 7, 32, 32}};
  static const TimedRowDesign kBit = {{4, 9, 64, 27}, "ddtime",          {72, 11, 100, 24},
                                      "bitdauer",     {176, 13, 62, 20}, {240, 9, 27, 27}};
  return kind == Recorder::kYt ? kYt : kBit;
}

}  // namespace

TimedRecorderPage::TimedRecorderPage(PageHost& host, SaveDirectory& saveDirectory, QTimer& timer,
                                     QWidget* tabSheet, Recorder kind, RecorderHandlers handlers)
    : RecorderPage(host, saveDirectory, timer, tabSheet, kind, std::move(handlers)) {
  const TimedRowDesign& row = RowOf(kind);
  timer_.stop();
  startStop->setGeometry(row.startStop);
  copyButton->setGeometry(row.copyButton);
  timeBase = Make<QComboBox>(controls, row.timeBase, row.timeBasePlace);
  for (const char* item : TimeBaseItems) timeBase->addItem(QString::fromUtf8(item));
  timeBase->setCurrentIndex(kInitialTimeBase);
  continuous = Make<QCheckBox>(controls, row.continuous, row.continuousPlace);
  continuous->setText("&Dauer");
  connect(timeBase, &QComboBox::currentIndexChanged, this, &TimedRecorderPage::TimeBaseChange);
}

void TimedRecorderPage::Start() {
  const int interval = Run().Start(timeBase->currentIndex(), continuous->isChecked());
  chart->Invalidate();  // with no samples the chart shows only its grid
  timer_.setInterval(interval);
  timer_.start();
  ShowRunState();
  FirstSample();
}

void TimedRecorderPage::Stop() {
  timer_.stop();
  Run().Stop();
  ShowStopped();
}

// The run's end never asks for a save directory, even with Ctrl held: it starts or
// stops as the continuous mode says.
void TimedRecorderPage::AfterSample(RecorderTick tick) {
  if (tick == RecorderTick::Failed) {
    host_.Disconnect();
    return;
  }
  if (tick == RecorderTick::RunEnded) {
    timer_.stop();
    if (continuous->isChecked())
      Start();
    else
      Stop();
  }
  KeepDataFile();
}

// A new time base takes effect at the next end test; the running timer keeps its interval.
void TimedRecorderPage::TimeBaseChange() {
  const int index = timeBase->currentIndex();
  chart->SetXmax(TimeBaseSeconds(index));
  chart->SetXdiv(TimeBaseXdiv[index]);
}

}  // namespace tarvik
