#include "device/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "device/serial_line.h"
#include "tests/device/fake_clock.h"
#include "tools/board_peer.h"

namespace tarvik {
namespace {

using tools::BoardKind;
using tools::BoardPeer;

// The line settings as the terminal holds them, read through a descriptor of our own.
termios LineSettingsOf(const BoardPeer& board) {
  termios t{};
  const int fd = open(board.path().c_str(), O_RDWR | O_NOCTTY);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(tcgetattr(fd, &t), 0);
  close(fd);
  return t;
}

int MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count());
}

class SerialPortTest : public ::testing::Test {
 protected:
  SerialPortTest() {
    clock.letPeerAct = [this] { board.WaitUntilIdle(); };
  }

  testing::FakeClock clock;
  SerialPort port{clock};
  BoardPeer board{BoardKind::kArduinoFirmware};
};

struct LineCase {
  int baud, dataBits, stopBits;
  speed_t speed;
  tcflag_t size;
  bool twoStopBits;
};

class LineSettingsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineSettingsTest, FollowTheTableOfAcceptedValues) {
  const LineCase& c = GetParam();
  termios cooked{};
  cooked.c_iflag = ICRNL | IXON | IXOFF;
  cooked.c_oflag = OPOST | ONLCR;
  cooked.c_cflag = CS7 | PARENB | CSTOPB | CRTSCTS | HUPCL;
  cooked.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
  const termios t = SerialLineSettings(cooked, c.baud, c.dataBits, c.stopBits);
  EXPECT_EQ(cfgetospeed(&t), c.speed);
  EXPECT_EQ(cfgetispeed(&t), c.speed);
  EXPECT_EQ(t.c_cflag & CSIZE, c.size);
  EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStopBits);
  // Raw bytes: no parity, no flow control, no character processing, receiver on, modem
  // lines ignored, DTR kept up when the port is closed.
  EXPECT_EQ(t.c_cflag & (PARENB | CRTSCTS | HUPCL), 0u);
  EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t{CREAD | CLOCAL});
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP | INPCK), 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
}

// A pseudo-terminal keeps everything but the character size (always 8 bits there and
// without parity), so this part is read back from a real terminal.
TEST_P(LineSettingsTest, AreSetOnTheTerminal) {
  const LineCase& c = GetParam();
  testing::FakeClock clock;
  SerialPort port{clock};
  BoardPeer board{BoardKind::kArduinoFirmware};
  ASSERT_GT(port.Open(board.name(), c.baud, c.dataBits, c.stopBits), 0);
  const termios t = LineSettingsOf(board);
  EXPECT_EQ(cfgetospeed(&t), c.speed);
  EXPECT_EQ(cfgetispeed(&t), c.speed);
  EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStopBits);
  EXPECT_EQ(t.c_cflag & (CRTSCTS | HUPCL), 0u);
  EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t{CREAD | CLOCAL});
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineSettingsTest,
    ::testing::Values(LineCase{9600, 8, 1, B9600, CS8, false},      // the defaults
                      LineCase{19200, 8, 2, B19200, CS8, true},     // the older interfaces
                      LineCase{115200, 8, 1, B115200, CS8, false},  // the bootloader
                      LineCase{50, 5, 1, B50, CS5, false},
                      LineCase{460800, 6, 1, B460800, CS6, false},
                      LineCase{9600, 7, 1, B9600, CS7, false},
                      LineCase{14400, 8, 1, B9600, CS8, false},  // unknown rate
                      LineCase{0, 8, 1, B9600, CS8, false},
                      LineCase{9600, 9, 1, B9600, CS8, false},  // unknown data bits
                      LineCase{9600, 4, 1, B9600, CS8, false},
                      LineCase{9600, 8, 3, B9600, CS8, false},  // only 2 means two stop bits
                      LineCase{9600, 8, 0, B9600, CS8, false}));

TEST_F(SerialPortTest, OpeningFailsOnWhatIsNoTerminal) {
  const std::filesystem::path dir =
      ::testing::TempDir() + "tarvik_serial_" + std::to_string(getpid());
  std::filesystem::create_directories(dir / "directory");
  std::ofstream(dir / "file") << "x";
  SerialPort local(clock, dir.string());
  for (const char* name : {"missing", "directory", "file"}) {
    EXPECT_EQ(local.Open(name, 9600, 8, 1), 0) << name;
    EXPECT_FALSE(local.IsConfigured()) << name;
    EXPECT_EQ(local.ReceiveByte(), -1) << name;
  }
  local.Close();  // nothing stored: harmless
  std::filesystem::remove_all(dir);
}

TEST_F(SerialPortTest, ByteThereIsReceivedAtOnce) {
  board.SetDigitalInputs(0xA5);
  ASSERT_GT(port.Open(board.name(), 9600, 8, 1), 0);
  const auto start = std::chrono::steady_clock::now();
  port.SendByte(BoardPeer::kDin);
  EXPECT_EQ(port.ReceiveByte(), 0xA5);
  EXPECT_LT(MillisecondsSince(start), 400);  // well inside the time-out
  EXPECT_EQ(clock.ms, 5u);                   // the board's reaction time, through the clock
}

// The time-out runs on the clock: the reaction wait and 500 ms, and no real waiting.
TEST_F(SerialPortTest, NoAnswerGivesMinusOneAfterTheTimeOut) {
  ASSERT_GT(port.Open(board.name(), 9600, 8, 1), 0);
  port.SendByte(7);  // a byte the board ignores
  EXPECT_EQ(port.ReceiveByte(), -1);
  EXPECT_EQ(clock.ms, 505u);
  EXPECT_TRUE(port.IsConfigured());  // a missing answer alone does not close the port
}

// On the real clock the wait ends with the time-out too, not before.
TEST(SerialPortOnTheSystemClock, NoAnswerWaitsTheTimeOut) {
  BoardPeer board{BoardKind::kFallsSilent, 0};
  SerialPort port{SystemTime()};
  ASSERT_GT(port.Open(board.name(), 9600, 8, 1), 0);
  const uint64_t start = SystemTime().MonotonicMs();
  port.SendByte(BoardPeer::kDin);
  EXPECT_EQ(port.ReceiveByte(), -1);
  EXPECT_GE(SystemTime().MonotonicMs() - start, 505u);
}

TEST_F(SerialPortTest, PulledAdapterGivesMinusOneAtOnce) {
  ASSERT_GT(port.Open(board.name(), 9600, 8, 1), 0);
  board.Unplug();
  const auto start = std::chrono::steady_clock::now();
  port.SendByte(BoardPeer::kDin);
  EXPECT_EQ(port.ReceiveByte(), -1);
  EXPECT_LT(MillisecondsSince(start), 400);
  EXPECT_EQ(clock.ms, 5u);  // the hang-up ends the wait: no time-out counted
  port.FlushInput();
  port.Close();
}

TEST_F(SerialPortTest, FlushInputDropsUnreadBytes) {
  ASSERT_GT(port.Open(board.name(), 9600, 8, 1), 0);
  board.SetInputA(11);
  port.SendByte(60);
  ASSERT_TRUE(board.WaitForAnswers(1));
  port.FlushInput();
  board.SetDigitalInputs(22);
  port.SendByte(BoardPeer::kDin);
  EXPECT_EQ(port.ReceiveByte(), 22);
}

TEST_F(SerialPortTest, ModemLinesOnAPortWithoutThemAreIgnored) {
  ASSERT_GT(port.Open(board.name(), 115200, 8, 1), 0);
  port.SetDtr(false);
  port.SetRts(false);
  port.SetDtr(true);
  port.SetRts(true);
  board.SetDigitalInputs(3);
  port.SendByte(BoardPeer::kDin);
  EXPECT_EQ(port.ReceiveByte(), 3);
}

TEST_F(SerialPortTest, CloseReleasesThePort) {
  ASSERT_GT(port.Open(board.name(), 9600, 8, 1), 0);
  EXPECT_TRUE(board.IsOpenByHost());
  port.Close();
  EXPECT_FALSE(port.IsConfigured());
  EXPECT_FALSE(board.IsOpenByHost());
  port.Close();
}

}  // namespace
}  // namespace tarvik
