/*
 * Connects the bit recorder to its tab. The page's timer callback takes one sample and hands the
 * resulting tick to AfterSample. The chart's painted callback redraws every stored sample. The
 * table, spreadsheet and VCD exports each read the recorder's current samples.
 */
#include "recorders/bit_recorder_page.h"

#include <QComboBox>

#include "recorders/value_change_dump.h"

namespace tarvik {

BitRecorderPage::BitRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory,
                                 QTimer& DDTimer, QWidget* tabSheet)
    : TimedRecorderPage(host, saveDirectory, DDTimer, tabSheet, tarvik::Recorder::kBit,
                        {[this] { DDTimerTimer(); }, [this] { DDDiagramPainted(); }}),
      recorder_(board) {
  asVcd = AddSaveItem(
      "ddASvcd", kVcdFormat, [this] { return BitRecordingVcd(recorder_.Samples()); }, asPng);
}

void BitRecorderPage::DDTimerTimer() {
  // The time base's combo index goes straight to Sample, which passes it on to the run's end test.
  AfterSample(recorder_.Sample(timeBase->currentIndex(), ChartPlot()));
}

void BitRecorderPage::DDDiagramPainted() {
  recorder_.Repaint(ChartPlot());
}

ExportTable BitRecorderPage::Table() const {
  return BitTable(recorder_.Samples());
}

HeadedTable BitRecorderPage::Spreadsheet() const {
  return BitSpreadsheet(recorder_.Samples());
}

}  // namespace tarvik
