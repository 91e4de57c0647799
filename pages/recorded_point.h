#pragma once
// One point of a recording as views outside its page read it: the Y-t recorder gives
// (t in s, A in V, B in V), the X-y recorder (A in V, B in V, 0), the bit recorder
// (t in s, the input byte, 0).

namespace tarvik {

struct RecordedPoint {
  double x = 0;
  double y1 = 0;
  double y2 = 0;
  bool operator==(const RecordedPoint&) const = default;
};

}  // namespace tarvik
