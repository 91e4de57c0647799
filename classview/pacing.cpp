#include "classview/pacing.h"

namespace tarvik {

Send Pacing::Next(size_t unsent, bool update, bool full) {
  if (unsent > kMaxUnsentBytes) behind_ = true;
  if (behind_) {
    // Waits until everything sent has gone, then starts afresh with the whole picture.
    if (unsent > 0) return ++behindBatches_ > kMaxBehindBatches ? Send::kDrop : Send::kNothing;
    behind_ = false;
    behindBatches_ = 0;
    return Send::kFull;
  }
  if (full) return Send::kFull;
  return update ? Send::kUpdate : Send::kNothing;
}

}  // namespace tarvik
