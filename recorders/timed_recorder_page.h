#pragma once
// The tabs of the two timed recorders (Y-t and bit): a run on a time base from the
// shared list, optionally continuous ("&Dauer"), with its controls in a row 46 pixels
// high below the chart.
#include "recorders/recorder_page.h"
#include "recorders/timed_run.h"

class QCheckBox;
class QComboBox;

namespace tarvik {

class TimedRecorderPage : public RecorderPage {
  Q_OBJECT

 public:
  bool Running() const override { return Run().Running(); }

  QComboBox* timeBase = nullptr;
  QCheckBox* continuous = nullptr;

 protected:
  // `kind` is Recorder::kYt or Recorder::kBit.
  TimedRecorderPage(PageHost& host, SaveDirectory& saveDirectory, QTimer& timer, QWidget* tabSheet,
                    Recorder kind, RecorderHandlers handlers);

  // The owner's recorder.
  virtual TimedRun& Run() = 0;
  virtual const TimedRun& Run() const = 0;

  // What follows a sample: a failed read drops the connection; the end of a run starts
  // the next one in continuous mode, or stops; slow runs write their data file.
  void AfterSample(RecorderTick tick);

 private:
  void Start() override;
  void Stop() override;
  size_t Count() const override { return Run().Count(); }
  std::string File() const override { return Run().File(); }
  void TimeBaseChange();
};

}  // namespace tarvik
