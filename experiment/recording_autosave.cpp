/*
 * Polls every watched recorder and passes its new samples to the autosave. Each Watch keeps the
 * run it follows and how many samples have gone over. Look announces a new run with BeginRun
 * before HandOver appends its rows.
 */
#include "experiment/recording_autosave.h"

namespace tarvik::experiment {

RecordingAutosave::RecordingAutosave(Autosave& autosave, std::vector<WatchedRecorder> recorders)
    : autosave_(autosave) {
  for (WatchedRecorder& recorder : recorders) watches_.push_back({std::move(recorder)});
}

void RecordingAutosave::Look() {
  for (Watch& watch : watches_) {
    const std::uint64_t run = watch.recorder.runs();
    if (watch.run != 0 && watch.run != run) {
      // The run we followed was replaced between two looks: its last samples are gone
      // with it, the new one starts from its beginning.
      watch.run = 0;
    }
    // A run is followed only while the recorder runs and reports a nonzero run number. The header
    // goes out with its values cleared, so samples reach the autosave only through Append.
    if (watch.run == 0 && watch.recorder.running() && run != 0) {
      watch.run = run;
      watch.handedOver = 0;
      StoredRun header = watch.recorder.rowsFrom(0);
      header.run.x.values.clear();
      for (analysis::Column& column : header.run.columns) column.values.clear();
      autosave_.BeginRun(header);
    }
    if (watch.run == 0) continue;
    HandOver(watch);
    // The run is dropped only after HandOver, so a run that ended still hands over its last
    // samples.
    if (!watch.recorder.running()) watch.run = 0;
  }
}

void RecordingAutosave::HandOver(Watch& watch) {
  const std::size_t count = watch.recorder.count();
  if (count <= watch.handedOver) return;
  const StoredRun rows = watch.recorder.rowsFrom(watch.handedOver);
  std::vector<double> values;
  for (std::size_t r = 0; r < rows.run.x.values.size(); ++r) {
    values.assign(1, rows.run.x.values[r]);
    for (const analysis::Column& column : rows.run.columns) values.push_back(column.values[r]);
    autosave_.Append(values);
  }
  watch.handedOver = count;
}

}  // namespace tarvik::experiment
