// How the connection doctor shows in the window: a message box after a failed connect,
// once per cause and port in a run, and the port list's hint while the list is empty.
#include <gtest/gtest.h>

#include <QListWidget>

#include "tests/device/fake_system.h"
#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

using tools::BoardKind;
using tools::BoardPeer;

class DoctorTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    io->doctor = ConnectionDoctor(system.roots);
  }
  QString NotRecognised(const BoardPeer& board) const {
    return " Hardware an " + QString::fromStdString(board.name()) +
           " nicht erkannt, nur Simulationswerte.";
  }

  testing::FakeSystem system{"window_doctor"};
};

// The board stays silent because another program holds its port: the status text is
// the usual one, and a message box names the program, once for this port.
TEST_F(DoctorTest, FailedConnectIsExplainedOncePerPort) {
  BoardPeer board(BoardKind::kFallsSilent, 0);
  system.AddProcess(812, "ModemManager", board.path());
  ConnectTo(board);
  EXPECT_EQ(form->StatusText(), NotRecognised(board));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("ModemManager (Prozess 812)")) << messages[0].toStdString();

  io->Button1->click();
  EXPECT_EQ(form->StatusText(), NotRecognised(board));
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(DoctorTest, FailureWithoutAKnownCauseShowsOnlyTheStatus) {
  BoardPeer board(BoardKind::kFallsSilent, 0);
  ConnectTo(board);
  EXPECT_EQ(form->StatusText(), NotRecognised(board));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DoctorTest, ConnectedBoardGetsNoExplanation) {
  BoardPeer board(BoardKind::kArduinoFirmware);
  system.AddUsbDevice("1-2", "1a86", {});
  system.AddProcess(200, "brltty");
  ConnectTo(board);
  EXPECT_TRUE(devices.IsConnected());
  EXPECT_TRUE(messages.isEmpty());
}

// The Braille display service took the adapter: the empty list's hint says so, and the
// usual hint comes back once a port is listed.
TEST_F(DoctorTest, EmptyPortListHintNamesTheBrailleService) {
  system.AddUsbDevice("1-2", "1a86", {});
  system.AddProcess(200, "brltty");
  io->portLister = [] { return std::string(); };
  io->Timer1Timer();
  EXPECT_TRUE(io->ListBoxCOM->toolTip().contains("sudo apt remove brltty"));
  EXPECT_TRUE(messages.isEmpty());

  io->portLister = [] { return std::string("ttyUSB0"); };
  io->Timer1Timer();
  EXPECT_TRUE(io->ListBoxCOM->toolTip().startsWith("LINUX erfordert evtl. Freigabe"));
}

TEST_F(DoctorTest, EmptyPortListOnAHealthyMachineKeepsTheUsualHint) {
  system.AddUsbDevice("1-1", "0403", "ttyUSB0");
  io->portLister = [] { return std::string(); };
  io->Timer1Timer();
  EXPECT_TRUE(io->ListBoxCOM->toolTip().startsWith("LINUX erfordert evtl. Freigabe"));
}

}  // namespace
}  // namespace tarvik
