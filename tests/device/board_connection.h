#pragma once
// A device layer and a scripted board on a pseudo-terminal, connected the way the
// connect button does it: open the port, discard stale input, one digital read.
#include "device/device_layer.h"
#include "tests/device/fake_clock.h"
#include "tools/board_peer.h"

namespace tarvik::testing {

class BoardConnection {
 public:
  explicit BoardConnection(tools::BoardKind kind, int answersBeforeSilence = 2)
      : board(kind, answersBeforeSilence) {}

  // True when the board answered the first digital read.
  bool Connect() {
    if (layer.OpenPort(board.name(), 9600, 8, 1) <= 0) return false;
    layer.FlushPortInput();
    layer.ReadDigital();
    return layer.IsConnected();
  }

  FakeClock clock;
  DeviceLayer layer{clock, std::make_unique<NoI2cBus>()};
  tools::BoardPeer board;
};

}  // namespace tarvik::testing
