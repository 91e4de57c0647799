#pragma once
// What the class shows, and the messages that bring it to each device: a full picture
// when a device comes (or fell behind), then per batch only what changed.
//   {"type":"full","values":{…},"recording":{"kind":"yt","running":true,"points":[[x,y1,y2],…]}}
//   {"type":"update","values":{…},"points":[[x,y1,y2],…]}
// values: {"a":1.23,"b":0.5,"unitA":"V","unitB":"°C","in":5,"out":128}, to three decimals;
// A and B are in volts unless a calibration of the analysis window is set for them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvik {

// One point of a recording: Y-t gives (t in s, A, B), X-y (x, y, 0), the bit recorder
// (t in s, the input byte, 0); the values always in volts.
struct RecordedPoint {
  double x = 0;
  double y1 = 0;
  double y2 = 0;
};

struct LiveValues {
  double a = 0;  // inputs A and B in `unitA` and `unitB`
  double b = 0;
  std::string unitA = "V";
  std::string unitB = "V";
  uint8_t in = 0;  // the eight digital inputs, bit i is E i
  uint8_t out = 0;
  bool operator==(const LiveValues&) const = default;
};

enum class ChartKind { kNone, kYt, kXy, kBit };

// The recording to show as it stands: its kind, whether it runs, how many points it has
// and a way to read the points from an index on.
struct RecordingFeed {
  ChartKind kind = ChartKind::kNone;
  bool running = false;
  // Changes whenever a new run starts, so that a new run is never taken for more points.
  uint64_t run = 0;
  size_t count = 0;
  std::function<void(size_t first, std::vector<RecordedPoint>& out)> pointsFrom;
};

// What one poll found.
enum class Change {
  kNone,     // nothing to send
  kUpdate,   // new values or points: UpdateMessage() for everyone
  kNewView,  // another recording (a new run, another recorder): everyone gets Full
};

class LiveState {
 public:
  // Takes the values and the recording of one poll.
  Change Poll(const LiveValues& values, const RecordingFeed& recording);
  // The whole picture, for a device that comes or fell behind.
  std::string FullMessage() const;
  // What changed in the last poll that returned kUpdate.
  const std::string& UpdateMessage() const { return update_; }

 private:
  LiveValues values_;
  ChartKind kind_ = ChartKind::kNone;
  bool running_ = false;
  uint64_t run_ = 0;
  std::vector<RecordedPoint> points_;
  std::string update_;
};

}  // namespace tarvik
