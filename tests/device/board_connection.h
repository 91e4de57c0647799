#pragma once
// A device layer and a scripted board on a pseudo-terminal, connected by the connect
// button's own procedure.
#include "device/connection.h"
#include "device/device_layer.h"
#include "tests/device/fake_clock.h"
#include "tools/board_peer.h"

namespace tarvik::testing {

class BoardConnection {
 public:
  explicit BoardConnection(tools::BoardKind kind, int answersBeforeSilence = 2)
      : board(kind, answersBeforeSilence) {}

  // Connects with the settings file's line settings; the board then has received the
  // connect procedure's bytes (a digital read and the identification).
  ConnectionResult Connect() {
    return ConnectBoard(layer, board.name(), LineSettings::kFromSettingsFile);
  }
  // The status text a connect shows for a board of the given kind text.
  std::string BehavesLike(const std::string& kind) const {
    return " Hardware an " + board.name() + " verhält sich wie ein " + kind;
  }

  FakeClock clock;
  DeviceLayer layer{clock, std::make_unique<NoI2cBus>()};
  tools::BoardPeer board;
};

}  // namespace tarvik::testing
