#pragma once
// A device layer and a scripted board on a pseudo-terminal, connected by the connect
// button's own procedure. The layer's clock is fake: a question the board leaves
// unanswered costs its whole time-out on that clock and no real time.
#include <string>
#include <vector>

#include "device/connection.h"
#include "device/device_layer.h"
#include "tests/device/fake_clock.h"
#include "tools/board_peer.h"

namespace tarvik::testing {

// The connect procedure's waits, recorded with the clock's time of each.
class RecordingProgress : public ConnectProgress {
 public:
  explicit RecordingProgress(const FakeClock& clock) : clock_(clock) {}
  void ShowWaiting(const std::string& status) override { shown.push_back(status); }
  void Update() override { updatesAt.push_back(clock_.ms); }

  std::vector<std::string> shown;
  std::vector<uint64_t> updatesAt;

 private:
  const FakeClock& clock_;
};

class BoardConnection {
 public:
  explicit BoardConnection(tools::BoardKind kind, int answersBeforeSilence = 2)
      : board(kind, answersBeforeSilence) {
    clock.letPeerAct = [this] { board.WaitUntilIdle(); };
  }

  // Connects with the settings file's line settings; the board then has received the
  // connect procedure's bytes (a digital read and the identification).
  ConnectionResult Connect() {
    return ConnectBoard(layer, board.name(), LineSettings::kFromSettingsFile, progress);
  }
  // The status text a connect shows for a board of the given kind text.
  std::string BehavesLike(const std::string& kind) const {
    return " Hardware an " + board.name() + " verhält sich wie ein " + kind;
  }
  std::string NotRecognised() const {
    return " Hardware an " + board.name() + " nicht erkannt, nur Simulationswerte.";
  }

  FakeClock clock;
  DeviceLayer layer{clock, std::make_unique<NoI2cBus>()};
  tools::BoardPeer board;
  RecordingProgress progress{clock};
};

}  // namespace tarvik::testing
