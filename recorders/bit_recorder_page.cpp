#include "recorders/bit_recorder_page.h"

#include <QComboBox>

namespace tarvik {

BitRecorderPage::BitRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory,
                                 QTimer& DDTimer, QWidget* tabSheet)
    : TimedRecorderPage(host, saveDirectory, DDTimer, tabSheet, tarvik::Recorder::kBit,
                        {[this] { DDTimerTimer(); }, [this] { DDDiagramPainted(); }}),
      recorder_(board) {}

void BitRecorderPage::DDTimerTimer() {
  AfterSample(recorder_.Sample(timeBase->currentIndex(), ChartPlot()));
}

void BitRecorderPage::DDDiagramPainted() {
  recorder_.Repaint(ChartPlot());
}

ExportTable BitRecorderPage::Table() const {
  return BitTable(recorder_.Samples());
}

}  // namespace tarvik
