#pragma once
// The X-y recorder: the input combinations it plots, its tick intervals, the recording
// (a fixed buffer of pen positions that is reserved once) and the recorder itself, which
// moves the cursor marker and records the pen's moves.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "device/board.h"
#include "recorders/combination.h"
#include "recorders/plotter.h"

namespace tarvik {

// One pen position: the raw combination values (counts, not volts).
struct XyPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// The five input combinations, the same for both axes, in the order of Combination.
inline constexpr std::array<const char*, 5> kXyCombinationNames = {
    "A-Eingang", "B-Eingang", "(A-B)-Eingang", "(B-A)-Eingang", "(A+B)-Eingang"};
// The combination `index` of the inputs A and B; an unknown index gives 0.
int XyCombination(int index, int a, int b);

// The axis range that shows combination `index` in volts.
struct XyAxisRange {
  double min = 0;
  double max = 0;
};
XyAxisRange XyCombinationRange(int index, double countsPerVolt);

// The tick intervals of "Messfolge:", fastest first.
inline constexpr std::array<const char*, 5> kXyIntervalNames = {"Sehr Schnell", "Schnell", "Mittel",
                                                                "Langsam", "Sehr Langsam"};
// Interval of entry `index` in ms; an unknown index gives 100 ms.
int XyTickIntervalMs(int index);

// The points of the current or last recording. A recording counts at most
// kLimit - 1 points; the point that fills it is stored and drawn but not counted.
class XyRecording {
 public:
  static constexpr int kLimit = 8191;
  static constexpr int kCapacity = 8196;
  // The ink bar's full scale.
  static constexpr int kInk = 8192;

  XyRecording() : points_(kCapacity) {}

  void Start() { count_ = 0; }
  int Count() const { return count_; }
  // The counted points, oldest first.
  std::span<const XyPoint> Points() const { return {points_.data(), size_t(count_)}; }

  struct Stored {
    const XyPoint* previous;  // the point before, to draw a line from; none for the first
    bool full;                // the store ended the recording
    int inkLeft;              // the ink shown before this point was counted (when not full)
  };
  // Stores a new pen position after the counted points.
  Stored Store(XyPoint point);

 private:
  std::vector<XyPoint> points_;
  int count_ = 0;
};

// The latest position in volts, for the labels beside the two lists.
struct XyReadout {
  double voltsX = 0;
  double voltsY = 0;
};

// Like a pen plotter: every tick moves the cursor marker to the inputs' position; while
// recording, a tick that finds the position changed adds a point and a line from the
// one before, until the ink is spent.
class XyRecorder {
 public:
  // How a tick went: a failed read changes nothing; the point that spends the last ink
  // ends the recording.
  enum class Tick { Failed, Drawn, RecordingEnded };

  explicit XyRecorder(Board& board) : board_(board) { trace_.reserve(XyRecording::kCapacity); }

  // A new recording without points; the ink bar shows 0 until the first point counts.
  void Start();
  // Ends the recording; the points stay.
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  // How many recordings were started, to tell a new one from the last.
  uint64_t Runs() const { return runs_; }

  // Reads A and B and draws the cursor at the combinations `xCombination` and
  // `yCombination` of them, the old cursor removed; records a changed position.
  Tick Sample(int xCombination, int yCombination, double countsPerVolt, Plotter& plot,
              XyReadout& readout);
  // Draws every counted point's line at the current scale. The repaint has wiped the
  // cursor, so the next tick draws one without erasing and counts as a change.
  void Repaint(double countsPerVolt, Plotter& plot);

  // The counted points of the current or last recording, oldest first.
  std::span<const XyPoint> Points() const { return recording_.Points(); }
  size_t Count() const { return Points().size(); }
  // The ink bar's position: ink left, 0 right after the start.
  int Ink() const { return ink_; }
  // Whether the cursor marker of the last tick is on the chart.
  bool CursorDrawn() const { return lastX_ != kNoMarker; }
  // Draws the cursor marker once more where it is, in XOR: a first call takes it off the
  // chart, a second puts it back. Without a cursor on the chart it draws nothing.
  void ToggleCursor(Plotter& plot) const;
  // The data file of slow recordings.
  const std::string& File() const { return file_; }

 private:
  // Cursor position in volts; kNoMarker: none drawn.
  static constexpr double kNoMarker = -1234;

  Tick AddPoint(XyPoint point, double xv, double yv, double countsPerVolt, Plotter& plot);

  Board& board_;
  XyRecording recording_;
  std::vector<PlotPoint> trace_;  // the repaint's points in volts
  const std::string file_ = "XY.txt";
  bool running_ = false;
  uint64_t runs_ = 0;
  int ink_ = XyRecording::kInk;
  double lastX_ = kNoMarker;
  double lastY_ = kNoMarker;
};

}  // namespace tarvik
