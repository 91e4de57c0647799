#include "recorders/xy_recorder.h"

namespace tarvik {

int XyCombination(int index, int a, int b) {
  switch (index) {
    case 0:
      return a;
    case 1:
      return b;
    case 2:
      return a - b;
    case 3:
      return b - a;
    case 4:
      return a + b;
    default:
      return 0;
  }
}

XyAxisRange XyCombinationRange(int index, double countsPerVolt) {
  const double full = 255 / countsPerVolt;
  switch (index) {
    case 2:
    case 3:
      return {-full, full};
    case 4:
      return {0, 2 * full};
    default:
      return {0, full};
  }
}

int XyTickIntervalMs(int index) {
  static constexpr int kIntervals[] = {10, 100, 1000, 5000, 60000};
  return index >= 0 && index < 5 ? kIntervals[index] : 100;
}

XyRecording::Stored XyRecording::Store(XyPoint point) {
  points_[count_] = point;
  const XyPoint* previous = count_ > 0 ? &points_[count_ - 1] : nullptr;
  if (count_ >= kLimit - 1) return {previous, true, 0};
  const int inkLeft = kInk - count_;
  ++count_;
  return {previous, false, inkLeft};
}

}  // namespace tarvik
