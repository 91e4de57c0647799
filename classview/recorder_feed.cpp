/*
 * Adapts the window's three recorders and the board into LiveValues and RecordingFeed on each
 * batch. Poll first calls WatchRuns, which notices runs that have just started, counts them and
 * makes that recorder the shown one. ReadValues then takes A, B and the inputs from the board or
 * from the running recording. Counts are turned into volts with the window's current scale and
 * calibrated where a calibration is set. Last, the shown recorder is described together with a
 * closure that reads its points.
 */
#include "classview/recorder_feed.h"

namespace tarvik {
namespace {

constexpr std::string_view kVolts = "V";

}  // namespace

RecorderFeed::RecorderFeed(Board& board, WindowRecorders recorders,
                           std::function<double()> countsPerVolt, CalibrationOf calibrationOf)
    : board_(board),
      recorders_(recorders),
      countsPerVolt_(std::move(countsPerVolt)),
      calibrationOf_(std::move(calibrationOf)) {
  // shown_ starts at -1, and the loop stops at the first recorder holding points; if all are empty
  // it stays -1 until a run starts.
  for (int i = 0; i < kRecorders && shown_ < 0; ++i)
    if (Count(i) > 0) shown_ = i;
}

bool RecorderFeed::Running(int recorder) const {
  switch (recorder) {
    case 0:
      return recorders_.yt.Running();
    case 1:
      return recorders_.xy.Running();
    default:
      return recorders_.bit.Running();
  }
}

size_t RecorderFeed::Count(int recorder) const {
  switch (recorder) {
    case 0:
      return recorders_.yt.Count();
    case 1:
      return recorders_.xy.Count();
    default:
      return recorders_.bit.Count();
  }
}

void RecorderFeed::PointsFrom(int recorder, size_t first, std::vector<RecordedPoint>& out) const {
  const double perVolt = countsPerVolt_();
  switch (recorder) {
    case 0:
      for (const YtSample& s : recorders_.yt.Samples().subspan(first))
        out.push_back({s.t / 1000.0, s.A / perVolt, s.B / perVolt});
      break;
    case 1:
      for (const XyPoint& p : recorders_.xy.Points().subspan(first))
        out.push_back({p.X / perVolt, p.Y / perVolt, 0});
      break;
    default:
      for (const BitSample& s : recorders_.bit.Samples().subspan(first))
        out.push_back({s.t / 1000.0, double(s.v), 0});
      break;
  }
}

// A run that started since the last batch is a new recording, and the one shown.
void RecorderFeed::WatchRuns() {
  for (int i = 0; i < kRecorders; ++i) {
    const bool running = Running(i);
    // Only a stop-to-run edge counts, so a run that keeps going raises runs_ once; the new run
    // number is what makes LiveState start a new view.
    if (running && !running_[i]) {
      ++runs_[i];
      shown_ = i;
    }
    running_[i] = running;
  }
}

void RecorderFeed::ReadValues(bool recording) {
  if (!recording) {
    // Each read may fail (-1) when a board stops answering; the last value stays.
    if (const int a = board_.ReadAnalog(1); a >= 0) a_ = a;
    if (const int b = board_.ReadAnalog(2); b >= 0) b_ = b;
    if (const int in = board_.ReadDigital(); in >= 0) in_ = in;
    return;
  }
  // While only X-y or the bit recorder runs, A and B keep their last known counts.
  if (running_[0] && recorders_.yt.Count() > 0) {
    a_ = recorders_.yt.Samples().back().A;
    b_ = recorders_.yt.Samples().back().B;
  }
  // The inputs come from the bit recording's last sample, or else from what the board last saw,
  // without a new read.
  in_ = running_[2] && recorders_.bit.Count() > 0 ? recorders_.bit.Samples().back().v
                                                  : board_.LastDigitalIn();
}

void RecorderFeed::Show(std::string_view input, double volts, double& value,
                        std::string& unit) const {
  const std::optional<analysis::Calibration> calibration =
      calibrationOf_ ? calibrationOf_(input) : std::nullopt;
  // Two calibration points at the same voltage define no line, so such a calibration is ignored
  // and volts are shown.
  const bool usable = calibration && calibration->first.volts != calibration->second.volts;
  value = usable ? analysis::ValueAt(*calibration, volts) : volts;
  unit = usable ? calibration->quantity.unit : std::string(kVolts);
}

void RecorderFeed::Poll(LiveValues& values, RecordingFeed& recording) {
  WatchRuns();
  ReadValues(running_[0] || running_[1] || running_[2]);
  const double perVolt = countsPerVolt_();
  Show("A", a_ / perVolt, values.a, values.unitA);
  Show("B", b_ / perVolt, values.b, values.unitB);
  values.in = uint8_t(in_);
  values.out = board_.LastDigitalOut();
  // With nothing ever recorded, the recording is left as the caller passed it.
  if (shown_ < 0) return;
  // Recorder 0, 1 and 2 map to kYt, kXy and kBit, one past kNone.
  recording.kind = ChartKind(shown_ + 1);
  recording.running = running_[size_t(shown_)];
  recording.run = runs_[size_t(shown_)];
  recording.count = Count(shown_);
  // shown_ is captured by value, so the closure keeps reading the recorder chosen for this poll.
  // It also holds this, so the feed must outlive any use of pointsFrom.
  recording.pointsFrom = [this, shown = shown_](size_t first, std::vector<RecordedPoint>& out) {
    PointsFrom(shown, first, out);
  };
}

}  // namespace tarvik
