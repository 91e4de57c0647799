// Connecting to and disconnecting from scripted boards on pseudo-terminals.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "tests/ui/window_fixture.h"
#include "tools/board_peer.h"
#include "ui/analog_meter.h"

namespace tarvik {
namespace {

using tools::BoardKind;
using tools::BoardPeer;
using tools::OutputWrite;

class ConnectTest : public testing::WindowTest {
 protected:
  // Lists the board's port, selects it and clicks "Seriell verbinden".
  void Connect(BoardPeer& board) {
    io->portLister = [&] { return board.name(); };
    io->Timer1Timer();
    ASSERT_TRUE(io->Button1->isEnabled());
    io->Button1->click();
  }
  QString Port(const BoardPeer& board) { return QString::fromStdString(board.name()); }
};

TEST_F(ConnectTest, BoardAnswersAndGetsTheOutputsAtOnce) {
  BoardPeer board(BoardKind::kArduinoFirmware);
  io->TrackBarDAC->setValue(42);
  io->toggles[0]->click();
  io->toggles[3]->click();
  Connect(board);
  EXPECT_EQ(form->StatusText(),
            " Hardware an " + Port(board) + " verhält sich wie ein Arduino mit Norvex-Script");
  EXPECT_TRUE(devices.IsConnected());
  EXPECT_TRUE(io->CheckBoxNeedle->isChecked());
  EXPECT_EQ(io->Anal1->NeedleColor(), kPureRed);
  ASSERT_TRUE(board.WaitForWrites(2));
  EXPECT_EQ(board.Writes(), (std::vector<OutputWrite>{{64, 42}, {81, 9}}));

  board.SetInputA(200);
  board.SetDigitalInputs(0x5A);
  io->Timer2Timer();
  EXPECT_EQ(io->Anal1->Value(), 200);
  EXPECT_EQ(io->LabelIN->text(), "90");
  EXPECT_EQ(form->Timer2->interval(), 100);
  EXPECT_TRUE(form->Timer2->isActive());
}

TEST_F(ConnectTest, PiPicoAnswersOnlyAfterTheSecondOpen) {
  BoardPeer board(BoardKind::kPiPico);
  Connect(board);
  EXPECT_EQ(form->StatusText(),
            " Hardware an " + Port(board) + " verhält sich wie ein Pi Pico RP2040 als Norvex!");
  EXPECT_TRUE(devices.IsConnected());
  EXPECT_GE(board.Opens(), 2);
}

TEST_F(ConnectTest, SilentBoardLeavesSimulationAndClosesThePort) {
  BoardPeer board(BoardKind::kFallsSilent, 0);
  Connect(board);
  EXPECT_EQ(form->StatusText(),
            " Hardware an " + Port(board) + " nicht erkannt, nur Simulationswerte.");
  EXPECT_FALSE(devices.IsConnected());
  EXPECT_FALSE(io->CheckBoxNeedle->isChecked());
  EXPECT_FALSE(board.IsOpenByHost());
}

// The board stops answering while connected: the polling tick drops the connection,
// and the next readings come from the simulation.
TEST_F(ConnectTest, BoardFallingSilentSwitchesBackToSimulation) {
  BoardPeer board(BoardKind::kFallsSilent, 3);  // the connect takes three answers
  Connect(board);
  ASSERT_TRUE(devices.IsConnected());
  io->Timer2Timer();
  EXPECT_EQ(io->Anal1->Value(), -1);  // the failed reading shows for one tick
  EXPECT_EQ(form->StatusText(), " Verbindung getrennt, Simulation aktiv.");
  EXPECT_FALSE(devices.IsConnected());
  EXPECT_FALSE(io->CheckBoxNeedle->isChecked());
  EXPECT_EQ(io->Anal1->NeedleColor(), kMenuText);
  clock.ms = 20000;
  io->Timer2Timer();
  EXPECT_EQ(io->Anal1->Value(), 0);
  EXPECT_EQ(form->Timer2->interval(), 50);
}

TEST_F(ConnectTest, DisconnectButtonClosesThePort) {
  BoardPeer board(BoardKind::kArduinoFirmware);
  Connect(board);
  ASSERT_TRUE(devices.IsConnected());
  Find<QPushButton>("NoHard")->click();
  EXPECT_FALSE(devices.IsConnected());
  EXPECT_EQ(form->StatusText(), " Verbindung getrennt, Simulation aktiv.");
  EXPECT_FALSE(board.IsOpenByHost());
}

}  // namespace
}  // namespace tarvik
