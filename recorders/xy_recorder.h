#pragma once
// The X-y recorder's data: the input combinations it plots, its tick intervals, and
// the recording itself, a fixed buffer of pen positions that is reserved once.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvik {

// One pen position: the raw combination values (counts, not volts).
struct XyPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// The five input combinations, the same for both axes.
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

}  // namespace tarvik
