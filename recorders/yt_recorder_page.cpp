/*
 * Builds the Y-t tab's controls and connects them to the shared timed-recorder page and to a
 * YtRecorder. Each timer tick passes the current time base, channel, continuous flag and scale to
 * Sample, then shows the returned readout. Painting the chart calls Repaint. A channel change
 * rescales the value axis from the channel table. Exports use the channel selected at the time of
 * export.
 */
#include "recorders/yt_recorder_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <cmath>

#include "pages/make_widget.h"
#include "recorders/chart.h"

namespace tarvik {

// The two callbacks given to the base run one sample per timer tick and redraw the recorder's
// curves whenever the chart is painted.
YtRecorderPage::YtRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory,
                               QTimer& YTtimer, QWidget* tabSheet)
    : TimedRecorderPage(host, saveDirectory, YTtimer, tabSheet, tarvik::Recorder::kYt,
                        {[this] { YTtimerTimer(); }, [this] { YTDiagramPainted(); }}),
      recorder_(board) {
  ytchannel = Make<QComboBox>(controls, "ytchannel", {176, 11, 118, 24});
  // The list is filled in table order, so the combo index equals the channel number.
  for (const YtChannel& channel : YtChannels) ytchannel->addItem(QString::fromUtf8(channel.item));
  // The index is set before the change handler is connected, so construction does not rescale the
  // axis.
  ytchannel->setCurrentIndex(0);
  LabelYTA = Make<QLabel>(controls, "LabelYTA", {398, 1, 60, 14});
  LabelYTA->setText("A: ");
  LabelYTB = Make<QLabel>(controls, "LabelYTB", {398, 16, 60, 14});
  LabelYTB->setText("B: ");
  LabelYTC = Make<QLabel>(controls, "LabelYTC", {398, 31, 60, 14});
  LabelYTC->setText("R: ");
  connect(ytchannel, &QComboBox::currentIndexChanged, this, &YtRecorderPage::ytchannelChange);
  // A new time base repaints the chart at once.
  connect(timeBase, &QComboBox::currentIndexChanged, chart, &TDiagramm::Paint);
}

void YtRecorderPage::ApplyVoltageScale(bool threeVolt) {
  // Only the upper limit changes here; the next channel change sets both limits from 255 /
  // CountsPerVolt.
  chart->SetYmax(threeVolt ? 3.5 : 5);
  chart->SetYdiv(threeVolt ? 0.5 : 0);
  chart->Invalidate();
}

void YtRecorderPage::YTtimerTimer() {
  // A fresh readout on every tick leaves voltsR empty unless this tick drew the red curve.
  YtReadout readout;
  const RecorderTick tick =
      recorder_.Sample(timeBase->currentIndex(), ytchannel->currentIndex(), continuous->isChecked(),
                       CountsPerVolt(), ChartPlot(), readout);
  // After a failed read the labels keep their last values; AfterSample still receives the tick.
  if (tick != RecorderTick::Failed) ShowReadout(readout);
  AfterSample(tick);
}

void YtRecorderPage::ShowReadout(const YtReadout& readout) {
  LabelYTA->setText("A: " + Volts(readout.voltsA));
  LabelYTB->setText("B: " + Volts(readout.voltsB));
  if (readout.voltsR) LabelYTC->setText("R: " + Volts(*readout.voltsR));
}

void YtRecorderPage::YTDiagramPainted() {
  recorder_.Repaint(ytchannel->currentIndex(), CountsPerVolt(), ChartPlot());
}

void YtRecorderPage::ytchannelChange() {
  const YtChannel& channel = YtChannels[ytchannel->currentIndex()];
  // With 51 counts per volt F is 5 V, and for the product (power 2) it is 25 V²; the axis then
  // runs from span.low·F to span.high·F.
  const double fullScale = std::pow(255 / CountsPerVolt(), channel.power);
  const CombinationSpan span = SpanOf(channel.curve);
  chart->SetCaptionY(QString::fromUtf8(channel.captionY));
  chart->SetYmin(span.low * fullScale);
  chart->SetYmax(span.high * fullScale);
  chart->Invalidate();
}

ExportTable YtRecorderPage::Table() const {
  // The table follows the channel selected now, not the one that was shown while recording.
  return YtTable(recorder_.Samples(), ytchannel->currentIndex(), CountsPerVolt());
}

HeadedTable YtRecorderPage::Spreadsheet() const {
  return YtSpreadsheet(recorder_.Samples(), ytchannel->currentIndex(), CountsPerVolt());
}

}  // namespace tarvik
