#pragma once
// What the class view shows of the window: the board's values and the recorders'
// recordings, read on each batch. While a recorder runs it adds no read of its own to
// the board (the values come from the running recording and what the board last saw),
// so the recording keeps its pace; otherwise it reads A, B and the inputs itself. A and
// B are shown as their calibration in the analysis window makes them, where one is set.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "analysis/calibration.h"
#include "classview/live_state.h"
#include "device/board.h"
#include "recorders/bit_recorder.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_recorder.h"

namespace tarvik {

struct WindowRecorders {
  const YtRecorder& yt;
  const XyRecorder& xy;
  const BitRecorder& bit;
};

// The calibration set for an input ("A", "B"), if any.
using CalibrationOf = std::function<std::optional<analysis::Calibration>(std::string_view input)>;

class RecorderFeed {
 public:
  // `countsPerVolt` is the window's current scale; without `calibrationOf` A and B stay
  // in volts.
  RecorderFeed(Board& board, WindowRecorders recorders, std::function<double()> countsPerVolt,
               CalibrationOf calibrationOf = nullptr);

  // The values and the recording to show now: the running recorder's, or else the one
  // that ran last (at first, the first with a recording).
  void Poll(LiveValues& values, RecordingFeed& recording);

 private:
  static constexpr int kRecorders = 3;  // Y-t, X-y, bit, as ChartKind 1..3

  bool Running(int recorder) const;
  size_t Count(int recorder) const;
  void PointsFrom(int recorder, size_t first, std::vector<RecordedPoint>& out) const;
  void WatchRuns();
  void ReadValues(bool recording);
  // `volts` of `input` as shown, in `unit`: calibrated where a calibration is set.
  void Show(std::string_view input, double volts, double& value, std::string& unit) const;

  Board& board_;
  WindowRecorders recorders_;
  std::function<double()> countsPerVolt_;
  CalibrationOf calibrationOf_;
  std::array<bool, kRecorders> running_{};
  std::array<uint64_t, kRecorders> runs_{};
  int shown_ = -1;
  int a_ = 0;  // the last known counts of A and B and the inputs
  int b_ = 0;
  int in_ = 0;
};

}  // namespace tarvik
