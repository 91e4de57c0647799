/*
 * Maps list indexes to input combinations, axis ranges and tick intervals, and runs the X-y
 * recording. Sample reads inputs A and B, moves the XOR cursor marker and, while recording, hands
 * a changed position to AddPoint. AddPoint stores the point in XyRecording and draws the line from
 * the previous point in copy mode. Repaint redraws the counted points as one trace and marks the
 * cursor as gone.
 */
#include "recorders/xy_recorder.h"

namespace tarvik {

namespace {

// Whether `index` is an entry of the combination lists.
bool IsCombination(int index) {
  return index >= 0 && index < static_cast<int>(kXyCombinationNames.size());
}

}  // namespace

int XyCombination(int index, int a, int b) {
  return IsCombination(index) ? Combine(static_cast<Combination>(index), a, b) : 0;
}

XyAxisRange XyCombinationRange(int index, double countsPerVolt) {
  // The span's low and high scale a full 255 counts, converted to volts. An unknown index falls
  // back to the span of input A.
  const double full = 255 / countsPerVolt;
  const CombinationSpan span =
      SpanOf(IsCombination(index) ? static_cast<Combination>(index) : Combination::A);
  return {span.low * full, span.high * full};
}

int XyTickIntervalMs(int index) {
  static constexpr int kIntervals[] = {10, 100, 1000, 5000, 60000};
  return index >= 0 && index < 5 ? kIntervals[index] : 100;
}

XyRecording::Stored XyRecording::Store(XyPoint point) {
  points_[count_] = point;
  const XyPoint* previous = count_ > 0 ? &points_[count_ - 1] : nullptr;
  // At count_ = kLimit - 1 (8190), the point is stored at index 8190 but not counted, and the
  // store reports the recording full.
  if (count_ >= kLimit - 1) return {previous, true, 0};
  // The ink is kInk minus the points counted before this one. The first point gives 8192 and the
  // 8190th gives 3.
  const int inkLeft = kInk - count_;
  ++count_;
  return {previous, false, inkLeft};
}

void XyRecorder::Start() {
  recording_.Start();
  running_ = true;
  ++runs_;
  ink_ = 0;
}

// The cursor moves by two XOR drawings of the marker: the first removes the old one.
// Exact comparisons: steady inputs add no points.
XyRecorder::Tick XyRecorder::Sample(int xCombination, int yCombination, double countsPerVolt,
                                    Plotter& plot, XyReadout& readout) {
  const int a = board_.ReadAnalog(1);
  if (a < 0) return Tick::Failed;
  const int b = board_.ReadAnalog(2);
  if (b < 0) return Tick::Failed;
  const XyPoint point{XyCombination(xCombination, a, b), XyCombination(yCombination, a, b)};
  const double xv = point.X / countsPerVolt;
  const double yv = point.Y / countsPerVolt;
  readout = {xv, yv};

  Tick tick = Tick::Drawn;
  plot.SetPenMode(PenMode::Xor);
  if (CursorDrawn()) plot.Point(lastX_, lastY_);
  if ((xv != lastX_ || yv != lastY_) && running_)
    tick = AddPoint(point, xv, yv, countsPerVolt, plot);
  plot.Point(xv, yv);
  plot.SetPenMode(PenMode::Copy);
  lastX_ = xv;
  lastY_ = yv;
  return tick;
}

XyRecorder::Tick XyRecorder::AddPoint(XyPoint point, double xv, double yv, double countsPerVolt,
                                      Plotter& plot) {
  const XyRecording::Stored stored = recording_.Store(point);
  if (stored.previous) {
    // The line is drawn in copy mode so that the next XOR pass leaves it on the chart. XOR is then
    // restored for the new marker.
    plot.SetPenMode(PenMode::Copy);
    plot.Line(stored.previous->X / countsPerVolt, stored.previous->Y / countsPerVolt, xv, yv);
    plot.SetPenMode(PenMode::Xor);
  }
  if (stored.full) {
    running_ = false;
    return Tick::RecordingEnded;
  }
  ink_ = stored.inkLeft;
  return Tick::Drawn;
}

void XyRecorder::ToggleCursor(Plotter& plot) const {
  if (!CursorDrawn()) return;
  plot.SetPenMode(PenMode::Xor);
  plot.Point(lastX_, lastY_);
  plot.SetPenMode(PenMode::Copy);
}

void XyRecorder::Repaint(double countsPerVolt, Plotter& plot) {
  trace_.clear();
  for (const XyPoint& p : Points()) trace_.push_back({p.X / countsPerVolt, p.Y / countsPerVolt});
  plot.Trace(trace_);
  lastX_ = kNoMarker;
}

}  // namespace tarvik
