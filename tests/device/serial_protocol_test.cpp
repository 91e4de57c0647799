#include <gtest/gtest.h>

#include <vector>

#include "tests/device/board_connection.h"

namespace tarvik {
namespace {

using tools::BoardKind;
using tools::OutputWrite;
using Bytes = std::vector<uint8_t>;

// A value the simulation gives at the fake clock's time 0 for input A.
constexpr int kSimulatedA = 254;

class SerialProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    link.board.SetInputA(77);
    link.board.SetInputB(99);
    link.board.SetDigitalInputs(0x5A);
    ASSERT_TRUE(link.Connect().connected);
  }
  // What the board received from the connect: a digital read and the identification.
  static Bytes AfterConnect(Bytes bytes) {
    bytes.insert(bytes.begin(), {211, 211, 13});
    return bytes;
  }

  testing::BoardConnection link{BoardKind::kArduinoFirmware};
  DeviceLayer& layer = link.layer;
  tools::BoardPeer& board = link.board;
};

TEST_F(SerialProtocolTest, AnalogReadsSendTheirCommandByte) {
  EXPECT_EQ(layer.ReadAnalog(1), 77);
  EXPECT_EQ(layer.ReadAnalog(2), 99);
  // Inputs C and D exist only on host chips: nothing goes over the line for them.
  EXPECT_EQ(layer.ReadAnalog(3), 0);
  EXPECT_EQ(layer.ReadAnalog(4), 0);
  EXPECT_EQ(layer.ReadAnalog(1), 77);
  EXPECT_EQ(board.Received(), AfterConnect({60, 58, 60}));
  EXPECT_TRUE(layer.IsConnected());
}

TEST_F(SerialProtocolTest, DigitalReadSendsDin) {
  board.SetDigitalInputs(0x81);
  EXPECT_EQ(layer.ReadDigital(), 0x81);
  EXPECT_EQ(board.Received(), AfterConnect({211}));
  EXPECT_EQ(layer.LastDigitalIn(), 0);  // only host chips and the simulation set it
}

TEST_F(SerialProtocolTest, WritesSendCommandAndDataByte) {
  layer.WriteDigital(0xA5);
  layer.WriteAnalog(200);
  ASSERT_TRUE(board.WaitForWrites(2));
  EXPECT_EQ(board.Received(), AfterConnect({81, 0xA5, 64, 200}));
  EXPECT_EQ(board.Writes(), (std::vector<OutputWrite>{{81, 0xA5}, {64, 200}}));
  EXPECT_EQ(layer.LastDigitalOut(), 0xA5);
  EXPECT_EQ(layer.LastAnalogOut(), 200);
}

TEST_F(SerialProtocolTest, PulledAdapterDropsTheConnection) {
  board.Unplug();
  EXPECT_EQ(layer.ReadAnalog(1), -1);
  EXPECT_FALSE(layer.IsConnected());
  // The port is closed: the next reads come from the simulation without any waiting.
  EXPECT_EQ(layer.ReadAnalog(1), kSimulatedA);
  EXPECT_EQ(layer.ReadDigital(), kSimulatedA);
  EXPECT_EQ(layer.LastDigitalIn(), kSimulatedA);
}

TEST(SerialProtocol, BoardFallingSilentIsDroppedAndThePortClosed) {
  testing::BoardConnection link(BoardKind::kFallsSilent, 4);  // connect, identify, one read
  link.board.SetInputA(33);
  ASSERT_TRUE(link.Connect().connected);
  EXPECT_EQ(link.layer.ReadAnalog(1), 33);
  const uint64_t start = link.clock.ms;
  EXPECT_EQ(link.layer.ReadAnalog(2), -1);
  EXPECT_EQ(link.clock.ms - start, 505u);  // the reaction wait and the whole time-out
  EXPECT_FALSE(link.layer.IsConnected());
  EXPECT_FALSE(link.board.IsOpenByHost());
  link.layer.WriteDigital(1);  // goes nowhere now
  EXPECT_EQ(link.board.Received(), (Bytes{211, 211, 13, 60, 58}));
}

TEST(SerialProtocol, FailedDigitalReadClosesThePort) {
  testing::BoardConnection link(BoardKind::kFallsSilent, 3);  // connect and identify
  ASSERT_TRUE(link.Connect().connected);
  EXPECT_EQ(link.layer.ReadDigital(), -1);
  EXPECT_FALSE(link.layer.IsConnected());
  EXPECT_FALSE(link.board.IsOpenByHost());
}

// An open port may belong to the firmware upload: until a board has answered the
// connect procedure's probe, the measuring operations leave it alone.
TEST(SerialProtocol, NothingIsSentBeforeTheBoardHasAnsweredTheProbe) {
  testing::BoardConnection link(BoardKind::kArduinoFirmware);
  ASSERT_GT(link.layer.OpenPort(link.board.name(), 9600, 8, 1), 0);
  link.layer.WriteDigital(5);
  link.layer.WriteAnalog(6);
  link.board.SetDigitalInputs(9);
  EXPECT_EQ(link.layer.ReadDigital(), kSimulatedA);
  EXPECT_EQ(link.layer.ReadAnalog(1), kSimulatedA);
  EXPECT_FALSE(link.layer.IsConnected());
  EXPECT_TRUE(link.layer.PortOpen());
  link.board.WaitUntilIdle();
  EXPECT_TRUE(link.board.Received().empty());

  EXPECT_EQ(link.layer.ProbeBoard(), 9);
  EXPECT_TRUE(link.layer.IsConnected());
  EXPECT_EQ(link.layer.ReadDigital(), 9);
  EXPECT_EQ(link.board.Received(), (Bytes{211, 211}));
}

// A probe that gets no answer keeps the port open for the next one.
TEST(SerialProtocol, UnansweredProbeLeavesThePortOpen) {
  testing::BoardConnection link(BoardKind::kWakesLate, 1);
  link.board.SetDigitalInputs(7);
  ASSERT_GT(link.layer.OpenPort(link.board.name(), 9600, 8, 1), 0);
  EXPECT_EQ(link.layer.ProbeBoard(), -1);
  EXPECT_FALSE(link.layer.IsConnected());
  EXPECT_TRUE(link.board.IsOpenByHost());
  EXPECT_EQ(link.layer.ProbeBoard(), 7);
  EXPECT_TRUE(link.layer.IsConnected());
}

TEST(SerialProtocol, OpeningASecondPortClosesTheFirst) {
  testing::BoardConnection link(BoardKind::kArduinoFirmware);
  tools::BoardPeer second(BoardKind::kArduinoFirmware);
  ASSERT_TRUE(link.Connect().connected);
  ASSERT_GT(link.layer.OpenPort(second.name(), 9600, 8, 1), 0);
  EXPECT_FALSE(link.board.IsOpenByHost());
  EXPECT_TRUE(second.IsOpenByHost());
  EXPECT_FALSE(link.layer.IsConnected());
}

// A Pi Pico answers only once its port was opened a second time (with DTR on).
TEST(SerialProtocol, SecondAttemptReachesAPiPico) {
  testing::BoardConnection link(BoardKind::kPiPico);
  link.board.SetDigitalInputs(0x42);
  const ConnectionResult connected = link.Connect();
  EXPECT_TRUE(connected.connected);
  EXPECT_EQ(connected.status, link.BehavesLike("Pi Pico RP2040 als Norvex!"));
  EXPECT_EQ(link.layer.ReadDigital(), 0x42);
  EXPECT_TRUE(link.layer.IsConnected());
  EXPECT_EQ(link.board.Opens(), 2);
}

// The start page's sketches know no analog output command: the value byte after `aout`
// is taken as a command. 60 makes the board send input A unasked; that byte shifts the
// following analog answers by one, while a digital read discards it first.
TEST(SerialProtocol, UnaskedAnswerShiftsAnalogReadsButNotDigitalOnes) {
  testing::BoardConnection link(BoardKind::kArduinoListing);
  tools::BoardPeer& board = link.board;
  board.SetInputA(11);
  board.SetInputB(22);
  board.SetDigitalInputs(33);
  ASSERT_TRUE(link.Connect().connected);
  const int connectAnswers = board.AnswersSent();
  link.layer.WriteAnalog(60);
  ASSERT_TRUE(board.WaitForAnswers(connectAnswers + 1));
  EXPECT_EQ(link.layer.ReadAnalog(2), 11);
  ASSERT_TRUE(board.WaitForAnswers(connectAnswers + 2));
  EXPECT_EQ(link.layer.ReadAnalog(1), 22);
  ASSERT_TRUE(board.WaitForAnswers(connectAnswers + 3));  // A's answer waits in the queue
  EXPECT_EQ(link.layer.ReadDigital(), 33);
  EXPECT_TRUE(board.Writes().empty());
}

TEST(SerialProtocol, JunkIsPassedOnAsValues) {
  testing::BoardConnection link(BoardKind::kJunk);
  ASSERT_TRUE(link.Connect().connected);
  const auto junk = tools::BoardPeer::JunkSequence();
  const size_t next = link.board.AnswersSent();  // the connect's answers came first
  EXPECT_EQ(link.layer.ReadAnalog(1), junk[next]);
  EXPECT_EQ(link.layer.ReadAnalog(2), junk[next + 1]);
  EXPECT_EQ(link.layer.ReadDigital(), junk[next + 2]);
  EXPECT_TRUE(link.layer.IsConnected());
}

}  // namespace
}  // namespace tarvik
