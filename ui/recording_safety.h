#pragma once
// Keeps the recordings of this window safe from a crash, a kill or a power cut: an
// autosave in the user's state directory, fed by looking at the recorders four times a
// second; at start the offer to recover what an earlier Tarvik left; after a normal end
// nothing is left behind.
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "experiment/experiment.h"

class QTimer;

namespace tarvik {

class TForm1;

namespace experiment {
class Autosave;
class RecordingAutosave;
}  // namespace experiment

class RecordingSafety : public QObject {
 public:
  // Autosaves go to `directory`; without it being writable the recordings run unsaved
  // and the status bar says so.
  RecordingSafety(TForm1& window, const std::string& directory);
  // A normal end: the autosave is removed.
  ~RecordingSafety() override;

  // Asks about each recording an earlier Tarvik left unsaved; `open` gets the accepted
  // ones, the declined are kept seven days.
  void OfferRecovery(const std::function<void(experiment::Experiment)>& open);

  // The answer to a recovery question; tests replace the box.
  std::function<bool(const QString& question)> askToRecover;

 private:
  TForm1& window_;
  std::string directory_;
  std::unique_ptr<experiment::Autosave> autosave_;
  std::unique_ptr<experiment::RecordingAutosave> watcher_;
  QTimer* look_ = nullptr;
};

}  // namespace tarvik
