// The connect procedure on the fake clock: how long it asks, what it shows while it
// waits, and what it decides.
#include "device/connection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "tests/device/board_connection.h"

namespace tarvik {
namespace {

using tools::BoardKind;
using Bytes = std::vector<uint8_t>;

// Every question costs the protocol's reaction wait; one left unanswered costs 505 ms,
// or 105 ms while waiting for a board to wake up.
constexpr uint64_t kAnswered = 5;
constexpr uint64_t kUnanswered = 505;
constexpr uint64_t kUnansweredWakeUp = 105;

// When the window gets to repaint while a silent board is awaited: before the reopen's
// question, then before each further one that begins within two seconds of the open.
std::vector<uint64_t> UpdatesForASilentBoard() {
  std::vector<uint64_t> at{kUnanswered};
  for (uint64_t t = 2 * kUnanswered; t < kBoardWakeUpMs; t += kUnansweredWakeUp) at.push_back(t);
  return at;
}

// A board that answers at once connects with the three questions of the connect and
// identification and no wait beyond their reaction times.
TEST(Connect, BoardAnsweringAtOnceIsIdentifiedWithoutWaiting) {
  testing::BoardConnection link(BoardKind::kArduinoFirmware);
  const ConnectionResult result = link.Connect();
  EXPECT_TRUE(result.connected);
  EXPECT_EQ(result.status, link.BehavesLike("Arduino mit Norvex-Script"));
  EXPECT_EQ(link.clock.ms, 3 * kAnswered);
  EXPECT_TRUE(link.progress.shown.empty());
  EXPECT_TRUE(link.progress.updatesAt.empty());
  EXPECT_EQ(link.board.Opens(), 1);
}

// A board that stays silent is asked on the first open, once more after the reopen and
// then until two seconds after the first open; the decision comes within 2.5 s.
TEST(Connect, SilentBoardIsDeclaredNotRecognisedWithinTheWakeUpTime) {
  testing::BoardConnection link(BoardKind::kFallsSilent, 0);
  const ConnectionResult result = link.Connect();
  EXPECT_FALSE(result.connected);
  EXPECT_EQ(result.status, link.NotRecognised());
  EXPECT_EQ(result.openError, 0);
  const std::vector<uint64_t> updates = UpdatesForASilentBoard();
  EXPECT_EQ(link.clock.ms, updates.back() + kUnansweredWakeUp);
  EXPECT_GE(link.clock.ms, static_cast<uint64_t>(kBoardWakeUpMs));
  EXPECT_LE(link.clock.ms, 2500u);
  EXPECT_EQ(link.board.Received(), Bytes(updates.size() + 1, 211));
  EXPECT_EQ(link.board.Opens(), 2);
  EXPECT_FALSE(link.layer.PortOpen());
  EXPECT_FALSE(link.board.IsOpenByHost());
}

// While it waits, the window shows why and gets to repaint before each further question.
TEST(Connect, WaitShowsItsReasonAndLetsTheWindowRepaint) {
  testing::BoardConnection link(BoardKind::kFallsSilent, 0);
  link.Connect();
  const std::string waiting = " Warte auf die Hardware an " + link.board.name() + " …";
  EXPECT_EQ(link.progress.updatesAt, UpdatesForASilentBoard());
  EXPECT_EQ(link.progress.shown, std::vector<std::string>(link.progress.updatesAt.size(), waiting));
}

// An Uno reset by the first open answers once its bootloader has handed over: the same
// click connects and identifies it. A board that first answers the question right after
// the reopen is taken for the Pi Pico the reopen is made for.
struct LateCase {
  int ignored;       // questions the board lets pass before it answers
  const char* kind;  // as the status names it; nullptr: not recognised
};

class LateBoardTest : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateBoardTest, ConnectsWhenItAnswersWithinTheWakeUpTime) {
  testing::BoardConnection link(BoardKind::kWakesLate, GetParam().ignored);
  const ConnectionResult result = link.Connect();
  const bool recognised = GetParam().kind != nullptr;
  EXPECT_EQ(result.connected, recognised);
  EXPECT_EQ(link.layer.IsConnected(), recognised);
  EXPECT_EQ(result.status, recognised ? link.BehavesLike(GetParam().kind) : link.NotRecognised());
}

INSTANTIATE_TEST_SUITE_P(Questions, LateBoardTest,
                         ::testing::Values(LateCase{1, "Pi Pico RP2040 als Norvex!"},
                                           LateCase{2, "Arduino mit Norvex-Script"},
                                           // the last question, begun before 2 s passed
                                           LateCase{11, "Arduino mit Norvex-Script"},
                                           LateCase{12, nullptr}));

// A Pi Pico answers the question after the reopen at once and gets its own text.
TEST(Connect, PiPicoIsConnectedByTheReopen) {
  testing::BoardConnection link(BoardKind::kPiPico);
  const ConnectionResult result = link.Connect();
  EXPECT_TRUE(result.connected);
  EXPECT_EQ(result.status, link.BehavesLike("Pi Pico RP2040 als Norvex!"));
  EXPECT_EQ(link.clock.ms, kUnanswered + kAnswered);
  EXPECT_EQ(link.progress.updatesAt, std::vector<uint64_t>{kUnanswered});
}

// A port that cannot be opened is not waited for; the reason is kept for the doctor.
TEST(Connect, MissingPortGivesNoConnectionAndTheReason) {
  testing::FakeClock clock;
  DeviceLayer layer{clock, std::make_unique<NoI2cBus>()};
  testing::RecordingProgress progress{clock};
  const ConnectionResult result =
      ConnectBoard(layer, "ttyNothing", LineSettings::kFromSettingsFile, progress);
  EXPECT_FALSE(result.connected);
  EXPECT_EQ(result.status, " Keine Verbindung.");
  EXPECT_EQ(result.openError, ENOENT);
  EXPECT_EQ(clock.ms, 0u);
  EXPECT_TRUE(progress.shown.empty());
}

TEST(Connect, DisconnectClosesThePort) {
  testing::BoardConnection link(BoardKind::kArduinoFirmware);
  ASSERT_TRUE(link.Connect().connected);
  const ConnectionResult result = DisconnectBoard(link.layer);
  EXPECT_FALSE(result.connected);
  EXPECT_EQ(result.status, " Verbindung getrennt, Simulation aktiv.");
  EXPECT_FALSE(link.layer.PortOpen());
}

}  // namespace
}  // namespace tarvik
