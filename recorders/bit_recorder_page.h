#pragma once
// The "Bit-Schreiber" tab: the eight digital inputs as stacked traces against time on
// the chart ddDiagram, with the shared time bases, continuous mode and export.
#include "recorders/bit_recorder.h"
#include "recorders/timed_recorder_page.h"

namespace tarvik {

class Board;

class BitRecorderPage : public TimedRecorderPage {
  Q_OBJECT

 public:
  // `DDTimer` takes the samples; slow runs write their data file to `saveDirectory`.
  BitRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory, QTimer& DDTimer,
                  QWidget* tabSheet);

  // One sample; the timer calls it, and a start at once.
  void DDTimerTimer();
  const BitRecorder& Recorder() const { return recorder_; }

  // "Speichern als VCD …": the recording for logic-analyser programs.
  QAction* asVcd = nullptr;

 private:
  void DDDiagramPainted();
  TimedRun& Run() override { return recorder_; }
  const TimedRun& Run() const override { return recorder_; }
  ExportTable Table() const override;
  HeadedTable Spreadsheet() const override;

  BitRecorder recorder_;
};

}  // namespace tarvik
