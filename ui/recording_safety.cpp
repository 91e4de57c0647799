#include "ui/recording_safety.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <ctime>

#include "analysis/recorder_runs.h"
#include "experiment/autosave.h"
#include "experiment/recording_autosave.h"
#include "pages/message_box.h"
#include "recorders/bit_recorder_page.h"
#include "recorders/xy_recorder_page.h"
#include "recorders/yt_recorder_page.h"
#include "ui/main_window.h"

namespace tarvik {
namespace {

constexpr int kLookIntervalMs = 250;

std::string Text(const QString& text) {
  return text.toStdString();
}

std::string VoltageScale(const TForm1& window) {
  return window.CountsPerVolt() == 51 ? "5 V" : "3,3 V";
}

// What a timed recorder's run was recorded with, as a template would set it again.
experiment::Settings TimedSettings(const TimedRecorderPage& page, const TForm1& window) {
  return {{"Zeitbasis", Text(page.timeBase->currentText())},
          {"Dauer", page.continuous->isChecked() ? "ja" : "nein"},
          {"Spannung", VoltageScale(window)}};
}

std::vector<experiment::WatchedRecorder> Watched(TForm1& window) {
  YtRecorderPage& yt = *window.ytRecorder;
  XyRecorderPage& xy = *window.xyRecorder;
  BitRecorderPage& bit = *window.bitRecorder;
  const auto now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  return {
      {[&yt] { return yt.Recorder().Running(); }, [&yt] { return yt.Recorder().Runs(); },
       [&yt] { return yt.Recorder().Count(); },
       [&yt, &window, now](std::size_t first) {
         experiment::Settings settings = TimedSettings(yt, window);
         settings.emplace_back("Kanal", Text(yt.ytchannel->currentText()));
         return experiment::StoredRun{
             analysis::YtRun(yt.Recorder().Samples().subspan(first), yt.ytchannel->currentIndex(),
                             window.CountsPerVolt(), now()),
             "TY", settings};
       }},
      {[&xy] { return xy.Recorder().Running(); }, [&xy] { return xy.Recorder().Runs(); },
       [&xy] { return xy.Recorder().Count(); },
       [&xy, &window, now](std::size_t first) {
         return experiment::StoredRun{
             analysis::XyRun(xy.Recorder().Points().subspan(first), xy.ComboBoxXYX->currentIndex(),
                             xy.ComboBoxXYY->currentIndex(), window.CountsPerVolt(), now()),
             "XY",
             {{"X", Text(xy.ComboBoxXYX->currentText())},
              {"Y", Text(xy.ComboBoxXYY->currentText())},
              {"Geschwindigkeit", Text(xy.xytime->currentText())},
              {"Spannung", VoltageScale(window)}}};
       }},
      {[&bit] { return bit.Recorder().Running(); }, [&bit] { return bit.Recorder().Runs(); },
       [&bit] { return bit.Recorder().Count(); },
       [&bit, &window, now](std::size_t first) {
         return experiment::StoredRun{
             analysis::BitRun(bit.Recorder().Samples().subspan(first), now()), "DD",
             TimedSettings(bit, window)};
       }},
  };
}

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
  if (!autosave_) {
    window.ShowStatus(QString::fromStdString(problem));
    return;
  }
  watcher_ = std::make_unique<experiment::RecordingAutosave>(*autosave_, Watched(window));
  look_ = new QTimer(this);
  look_->setObjectName("AutosaveTimer");
  look_->setInterval(kLookIntervalMs);
  connect(look_, &QTimer::timeout, this, [this] { watcher_->Look(); });
  look_->start();
}

RecordingSafety::~RecordingSafety() {
  if (!autosave_) return;
  look_->stop();
  autosave_->Discard();
}

void RecordingSafety::OfferRecovery(const std::function<void(experiment::Experiment)>& open) {
  const auto now = static_cast<std::int64_t>(std::time(nullptr));
  for (const experiment::UnsavedRecording& recording :
       experiment::CollectUnsavedRecordings(directory_, now)) {
    if (!askToRecover(QString::fromStdString(experiment::RecoveryQuestion(recording)))) {
      experiment::DeclineRecovery(recording.path);
      continue;
    }
    experiment::ReadExperiment read = experiment::RecoverRecording(recording.path);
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
