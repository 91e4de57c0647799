#pragma once
// The pace of each device: a bounded outgoing buffer instead of a queue that grows with
// a device that does not read. A device whose unsent bytes pass the bound misses
// updates; once it has caught up it gets one full picture and goes on with updates.
// One that stays behind too long is dropped.
#include <cstddef>

namespace tarvik {

inline constexpr size_t kMaxUnsentBytes = 256 << 10;
// Batches in a row a device may stay behind before it is dropped (5 s at 10 a second).
inline constexpr int kMaxBehindBatches = 50;

enum class Send { kNothing, kUpdate, kFull, kDrop };

class Pacing {
 public:
  // What to send a device with `unsent` bytes still waiting, in a batch that brings
  // `change` (an update for all, a full picture for all, or nothing).
  Send Next(size_t unsent, bool update, bool full);

 private:
  bool behind_ = false;
  int behindBatches_ = 0;
};

}  // namespace tarvik
