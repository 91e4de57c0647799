#pragma once
#include <poll.h>

#include <functional>

#include "device/clock.h"

namespace tarvik::testing {

// A clock that only moves when told to; sleeping advances it, and so does a wait for
// input that ends empty, by its whole time-out.
class FakeClock : public Clock {
 public:
  uint64_t MonotonicMs() const override { return ms; }
  void SleepMs(int delay) override { ms += delay; }
  std::time_t WallClock() const override { return wall; }

  // With `letPeerAct` set, the peer on the other side of the descriptor first acts on
  // everything it was sent; what it has not answered then never comes, so the wait
  // ends at once. Without it the wait is real (a peer that keeps real time, such as the
  // emulated Uno, needs that).
  bool WaitForInput(int fd, int timeoutMs) override {
    if (letPeerAct) letPeerAct();
    pollfd wait{fd, POLLIN, 0};
    const bool ready = poll(&wait, 1, letPeerAct ? 0 : timeoutMs) > 0;
    if (!ready) ms += timeoutMs;
    return ready;
  }

  uint64_t ms = 0;
  std::time_t wall = 0;
  std::function<void()> letPeerAct;
};

}  // namespace tarvik::testing
