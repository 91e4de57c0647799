// Connecting to and disconnecting from scripted boards on pseudo-terminals.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "tests/ui/window_fixture.h"
#include "tools/board_peer.h"
#include "ui/analog_meter.h"

namespace tarvik {
namespace {

using tools::BoardKind;
using tools::BoardPeer;
using tools::OutputWrite;

// Port turns the peer's pseudo-terminal name into the QString that the status texts embed.
class ConnectTest : public testing::WindowTest {
 protected:
  QString Port(const BoardPeer& board) { return QString::fromStdString(board.name()); }
};

TEST_F(ConnectTest, BoardAnswersAndGetsTheOutputsAtOnce) {
  BoardPeer board(BoardKind::kArduinoFirmware);
  // The outputs are set before connecting; a recognised connect sends them straight away.
  io->TrackBarDAC->setValue(42);
  io->toggles[0]->click();
  io->toggles[3]->click();
  ConnectTo(board);
  EXPECT_EQ(form->StatusText(),
            " Hardware an " + Port(board) + " verhält sich wie ein Arduino mit Norvex-Script");
  EXPECT_TRUE(devices.IsConnected());
  EXPECT_TRUE(io->CheckBoxNeedle->isChecked());
  EXPECT_EQ(io->Anal1->NeedleColor(), kPureRed);
  ASSERT_TRUE(board.WaitForWrites(2));
  // The analog value 42 comes first, then the digital byte 9: toggle 0 plus toggle 3 gives 1 + 8.
  EXPECT_EQ(board.Writes(), (std::vector<OutputWrite>{{64, 42}, {81, 9}}));

  board.SetInputA(200);
  board.SetDigitalInputs(0x5A);
  // The polling tick is called by hand instead of waiting for the timer.
  io->Timer2Timer();
  EXPECT_EQ(io->Anal1->Value(), 200);
  // The digital inputs 0x5A are shown in decimal as 90.
  EXPECT_EQ(io->LabelIN->text(), "90");
  // A connected board is polled every 100 ms; the simulation runs at 50 ms, as the end of
  // SwitchesBackToSimulation shows.
  EXPECT_EQ(form->Timer2->interval(), 100);
  EXPECT_TRUE(form->Timer2->isActive());
}

TEST_F(ConnectTest, PiPicoAnswersOnlyAfterTheSecondOpen) {
  BoardPeer board(BoardKind::kPiPico);
  ConnectTo(board);
  EXPECT_EQ(form->StatusText(),
            " Hardware an " + Port(board) + " verhält sich wie ein Pi Pico RP2040 als Norvex!");
  EXPECT_TRUE(devices.IsConnected());
  // At least two opens, because the first open gets no answer.
  EXPECT_GE(board.Opens(), 2);
}

TEST_F(ConnectTest, SilentBoardLeavesSimulationAndClosesThePort) {
  // The second argument is how many answers the peer gives before it falls silent; with 0 it never
  // answers.
  BoardPeer board(BoardKind::kFallsSilent, 0);
  ConnectTo(board);
  EXPECT_EQ(form->StatusText(),
            " Hardware an " + Port(board) + " nicht erkannt, nur Simulationswerte.");
  EXPECT_FALSE(devices.IsConnected());
  EXPECT_FALSE(io->CheckBoxNeedle->isChecked());
  EXPECT_FALSE(board.IsOpenByHost());
}

// A board that answers the connect's question but not identification's: the connect
// is not recognised, the needles stay black, and the values come from the simulation.
class FallingSilentDuringIdentification : public ConnectTest,
                                          public ::testing::WithParamInterface<BoardKind> {};

TEST_P(FallingSilentDuringIdentification, IsNotRecognised) {
  // One answer covers the connect's question but not identification's.
  BoardPeer board(GetParam(), 1);
  ConnectTo(board);
  EXPECT_EQ(form->StatusText(),
            " Hardware an " + Port(board) + " nicht erkannt, nur Simulationswerte.");
  EXPECT_FALSE(devices.IsConnected());
  EXPECT_FALSE(io->CheckBoxNeedle->isChecked());
  EXPECT_EQ(io->Anal1->NeedleColor(), kMenuText);
  EXPECT_FALSE(board.IsOpenByHost());
  // Nothing is written because the connect was never recognised.
  EXPECT_EQ(board.Writes(), std::vector<OutputWrite>{});
}

INSTANTIATE_TEST_SUITE_P(Boards, FallingSilentDuringIdentification,
                         ::testing::Values(BoardKind::kFallsSilent, BoardKind::kEveryOther),
                         [](const ::testing::TestParamInfo<BoardKind>& info) {
                           // The names become the suffixes of the instantiated tests.
                           return info.param == BoardKind::kFallsSilent ? "AfterItsFirstAnswer"
                                                                        : "EveryOtherCommand";
                         });

// The board stops answering while connected, at whichever read of the polling tick:
// the tick drops the connection, and the next readings come from the simulation.
struct SilentRead {
  // Names the read that fails and the test instance.
  const char* label;
  // With three answers the connect uses them all, so the tick's first read fails; each extra
  // answer moves the failure one read later.
  int answers;  // the connect takes three
  // What the failing tick shows on meter A and on LabelIN; -1 is the failed reading itself.
  int shownA, shownIn;
};

// Lets gtest print the parameter by its label.
void PrintTo(const SilentRead& read, std::ostream* os) {
  *os << read.label;
}

class FallingSilentWhilePolling : public ConnectTest,
                                  public ::testing::WithParamInterface<SilentRead> {};

TEST_P(FallingSilentWhilePolling, SwitchesBackToSimulation) {
  // Reads after the failed one come from the simulation. In the InputA case A shows -1 and LabelIN
  // shows the simulated 254; in the DigitalInputs case A still shows the board's 100.
  BoardPeer board(BoardKind::kFallsSilent, GetParam().answers);
  board.SetInputA(100);
  board.SetDigitalInputs(0x0F);
  ConnectTo(board);
  ASSERT_TRUE(devices.IsConnected());
  io->Timer2Timer();
  EXPECT_EQ(io->Anal1->Value(), GetParam().shownA);  // a failed reading shows for one tick
  EXPECT_EQ(io->LabelIN->text(), QString::number(GetParam().shownIn));
  EXPECT_EQ(form->StatusText(), " Verbindung getrennt, Simulation aktiv.");
  EXPECT_FALSE(devices.IsConnected());
  EXPECT_FALSE(io->CheckBoxNeedle->isChecked());
  EXPECT_EQ(io->Anal1->NeedleColor(), kMenuText);
  // At 20000 ms the simulated input A is at its minimum, so 0 proves the value is simulated.
  clock.ms = 20000;
  io->Timer2Timer();
  EXPECT_EQ(io->Anal1->Value(), 0);
  // Back to the simulation's 50 ms polling interval.
  EXPECT_EQ(form->Timer2->interval(), 50);
}

INSTANTIATE_TEST_SUITE_P(Reads, FallingSilentWhilePolling,
                         ::testing::Values(SilentRead{"InputA", 3, -1, 254},
                                           SilentRead{"InputB", 4, 100, 254},
                                           SilentRead{"DigitalInputs", 5, 100, -1}),
                         [](const ::testing::TestParamInfo<SilentRead>& info) {
                           // The label names each instance.
                           return info.param.label;
                         });

// While the click waits for a board, the status bar says so and the window handles its
// events: a timer due now fires during the wait and sees the waiting text.
TEST_F(ConnectTest, WaitForABoardShowsWhyAndLetsTheWindowWork) {
  BoardPeer board(BoardKind::kFallsSilent, 0);
  QString shownMeanwhile;
  // A zero-delay timer fires only when the event loop runs, so it fires inside ConnectTo's wait.
  QTimer::singleShot(0, form.get(), [&] { shownMeanwhile = form->StatusText(); });
  ConnectTo(board);
  EXPECT_EQ(shownMeanwhile, " Warte auf die Hardware an " + Port(board) + " …");
  EXPECT_EQ(form->StatusText(),
            " Hardware an " + Port(board) + " nicht erkannt, nur Simulationswerte.");
  // Polling goes on after the failed connect.
  EXPECT_TRUE(form->Timer2->isActive());
}

TEST_F(ConnectTest, DisconnectButtonClosesThePort) {
  BoardPeer board(BoardKind::kArduinoFirmware);
  ConnectTo(board);
  ASSERT_TRUE(devices.IsConnected());
  // NoHard disconnects at once and closes the host's side of the port.
  Find<QPushButton>("NoHard")->click();
  EXPECT_FALSE(devices.IsConnected());
  EXPECT_EQ(form->StatusText(), " Verbindung getrennt, Simulation aktiv.");
  EXPECT_FALSE(board.IsOpenByHost());
}

}  // namespace
}  // namespace tarvik
