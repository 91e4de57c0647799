#pragma once
// Hands the recorders' new samples to the autosave. It looks at the recorders on a timer
// of its own, a few times a second, instead of sitting in the recorders' sample path:
// the recorder's tick stays as fast as without it, and the samples of a look go over as
// one batch.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "experiment/autosave.h"

namespace tarvik::experiment {

// One recorder as the autosave sees it.
struct WatchedRecorder {
  std::function<bool()> running;
  std::function<std::uint64_t()> runs;  // runs started so far, to tell a new run
  std::function<std::size_t()> count;   // samples of the current (or last) run
  // Samples [first, count()) as a run, with the recorder, its settings and column names.
  std::function<StoredRun(std::size_t first)> rowsFrom;
};

class RecordingAutosave {
 public:
  RecordingAutosave(Autosave& autosave, std::vector<WatchedRecorder> recorders);

  // Hands over what was recorded since the last look: a run that began announces itself
  // first; a run that ended hands over its last samples.
  void Look();

 private:
  struct Watch {
    WatchedRecorder recorder;
    std::uint64_t run = 0;  // the run being handed over; 0: none
    std::size_t handedOver = 0;
  };
  void HandOver(Watch& watch);

  Autosave& autosave_;
  std::vector<Watch> watches_;
};

}  // namespace tarvik::experiment
