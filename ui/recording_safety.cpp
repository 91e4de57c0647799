/*
 * Ties the autosave to the window's lifetime. The constructor starts an Autosave in the directory.
 * Only when that succeeds does it build a RecordingAutosave over the window's recorders and a 250
 * ms timer that calls its Look. The destructor stops that timer and discards the autosave.
 * OfferRecovery works separately: it walks the unsaved recordings found in the directory and hands
 * each accepted one to the caller.
 */
#include "ui/recording_safety.h"

#include <QTimer>
#include <ctime>

#include "experiment/autosave.h"
#include "experiment/recording_autosave.h"
#include "pages/message_box.h"
#include "ui/main_window.h"

namespace tarvik {
namespace {

constexpr int kLookIntervalMs = 250;

}  // namespace

RecordingSafety::RecordingSafety(TForm1& window, const std::string& directory)
    : QObject(&window),
      askToRecover([&window](const QString& question) {
        return ShowPlainMessage(&window, QMessageBox::Question, "Tarvik", question,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) == QMessageBox::Yes;
      }),
      window_(window),
      directory_(directory) {
  std::string problem;
  autosave_ = experiment::Autosave::Start(directory, problem);
  // On failure only the status bar reports it, and no watcher or timer is made. The destructor
  // checks autosave_ for the same reason.
  if (!autosave_) {
    window.ShowStatus(QString::fromStdString(problem));
    return;
  }
  watcher_ = std::make_unique<experiment::RecordingAutosave>(*autosave_, window.WatchedRecorders());
  look_ = new QTimer(this);
  look_->setObjectName("AutosaveTimer");
  look_->setInterval(kLookIntervalMs);
  connect(look_, &QTimer::timeout, this, [this] { watcher_->Look(); });
  look_->start();
}

RecordingSafety::~RecordingSafety() {
  if (!autosave_) return;
  // This is reached only when Start succeeded, so look_ exists here.
  look_->stop();
  autosave_->Discard();
}

void RecordingSafety::OfferRecovery(const std::function<void(experiment::Experiment)>& open) {
  // The current time in seconds is passed so the collection can judge each leftover recording's
  // age.
  const auto now = static_cast<std::int64_t>(std::time(nullptr));
  for (const experiment::UnsavedRecording& recording :
       experiment::CollectUnsavedRecordings(directory_, now)) {
    // A "No" answer, or a closed box, declines the recording, and the loop moves on to the next
    // one.
    if (!askToRecover(QString::fromStdString(experiment::RecoveryQuestion(recording)))) {
      experiment::DeclineRecovery(recording.path);
      continue;
    }
    experiment::ReadExperiment read = experiment::RecoverRecording(recording.path);
    // A recording that cannot be read is reported in a message box and skipped. The remaining
    // recordings are still offered.
    if (!read.experiment) {
      window_.ShowMessage(QString::fromStdString(read.problem));
      continue;
    }
    open(std::move(*read.experiment));
    // Recovered into the window: from now on it is kept as any recording is, and saved
    // by the user. The old copy stays until then as a declined one would.
    experiment::DeclineRecovery(recording.path);
  }
}

}  // namespace tarvik
