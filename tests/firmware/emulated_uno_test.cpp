// The board program and the upload against an emulated Arduino Uno: a real ATmega328P
// core running our image or the optiboot bootloader, in real time, on a pty.
#include "tests/firmware/emulated_uno.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "device/connection.h"
#include "device/device_layer.h"
#include "firmware/bootloader_upload.h"
#include "firmware/device_layer_port.h"
#include "firmware/firmware_hex_lines.h"
#include "tests/firmware/recording_host.h"

namespace tarvik {
namespace {

// Serial traffic goes through the program's own device layer; ports live in /dev/pts.
// The layer keeps the board's time, so its waits last as long as for a real board
// however busy the machine running the emulator is.
class EmulatedUnoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::Built(TARVIK_UNO_EMULATOR) || !testing::Built(TARVIK_BOARD_HEX) ||
        !testing::Built(TARVIK_OPTIBOOT_HEX))
      GTEST_SKIP() << "emulator, board image or bootloader not built";
  }
  // Powers on an emulated Uno running `args` and a device layer on its time.
  void PowerOn(const std::vector<std::string>& args) {
    board.emplace(args);
    ASSERT_TRUE(board->Running());
    boardTime.emplace(*board);
    layer.emplace(*boardTime, std::make_unique<NoI2cBus>(), "/dev/pts");
  }
  // The board answers one command byte (and its data byte) with one byte or none.
  int Ask(uint8_t command) {
    layer->SendByte(command);
    return layer->ReceiveByte();
  }
  // A write gets no answer; the board serves its commands in order, so its answer to
  // the identification sent after the write says that the write has been carried out.
  void Tell(uint8_t command, uint8_t data) {
    layer->SendByte(command);
    layer->SendByte(data);
    EXPECT_EQ(Ask(13), 3);
  }
  // Starts our board program on an emulated Uno and connects to it the way the window
  // does; opening resets the board, as on a real Uno. Another baud rate is set by
  // opening the port once more, which leaves the board running.
  void StartBoardProgram(int baud = 9600) {
    ASSERT_NO_FATAL_FAILURE(PowerOn({"--app", TARVIK_BOARD_HEX}));
    ASSERT_TRUE(ConnectBoard(*layer, board->PtyName(), LineSettings::kFromSettingsFile, progress)
                    .connected);
    if (baud != 9600) {
      ASSERT_GT(layer->OpenPort(board->PtyName(), baud, 8, 1), 0);
    }
  }
  // The output byte as the board's pins show it: output i on kOutputPins[i].
  int Outputs() {
    int value = 0;
    for (int i = 0; i < 8; ++i)
      if (board->Command("pin " + std::to_string(kOutputPins[i])) == "1") value |= 1 << i;
    return value;
  }
  static constexpr int kOutputPins[] = {10, 11, 12, 13, 16, 17, 18, 19};

  // Nothing to show while the connect waits.
  class NoWindow : public ConnectProgress {
    void ShowWaiting(const std::string&) override {}
    void Update() override {}
  } progress;
  std::optional<testing::EmulatedUno> board;
  std::optional<testing::BoardClock> boardTime;
  std::optional<DeviceLayer> layer;
};

TEST_F(EmulatedUnoTest, BoardProgramAnswersEveryCommand) {
  ASSERT_NO_FATAL_FAILURE(StartBoardProgram());

  EXPECT_EQ(Ask(13), 3);

  board->Command("adc 0 2500");
  board->Command("adc 1 5000");
  for (uint8_t a : {60, 48}) EXPECT_EQ(Ask(a), 127) << int(a);  // 511 >> 2
  for (uint8_t b : {58, 49}) EXPECT_EQ(Ask(b), 255) << int(b);

  EXPECT_EQ(Ask(211), 0xFF);  // open inputs read high through the pull-ups
  board->Command("in 2 0");   // input 0
  board->Command("in 9 0");   // input 7
  EXPECT_EQ(Ask(211), 0x7E);
  board->Command("in 2 z");
  EXPECT_EQ(Ask(211), 0x7F);

  for (uint8_t value : {0xA5, 0x5A}) {
    Tell(81, value);
    EXPECT_EQ(Outputs(), value);
  }

  for (int duty : {0, 100, 255}) {
    Tell(64, static_cast<uint8_t>(duty));
    EXPECT_EQ(board->Command("pwm"), std::to_string(duty));
  }
  EXPECT_EQ(Ask(7), -1);  // unknown commands are ignored
  EXPECT_EQ(Ask(13), 3);
}

// Each read answers the input it names, however the reads of A and B interleave: the
// board switches the converter between the inputs and must never send the other one's
// value. A is 1000 mV (51), B 4000 mV (204).
TEST_F(EmulatedUnoTest, AnalogReadsAnswerTheInputAsked) {
  ASSERT_NO_FATAL_FAILURE(StartBoardProgram());
  board->Command("adc 0 1000");
  board->Command("adc 1 4000");

  const struct {
    uint8_t command;
    int answer;
  } reads[] = {{60, 51}, {58, 204}, {60, 51},  {60, 51}, {49, 204},
               {48, 51}, {58, 204}, {49, 204}, {60, 51}};
  int n = 0;
  for (auto [command, answer] : reads) EXPECT_EQ(Ask(command), answer) << "read " << n++;

  // A new voltage on the input that stays selected shows in the next read.
  board->Command("adc 0 3000");
  EXPECT_EQ(Ask(60), 153);
  board->Command("adc 0 0");
  EXPECT_EQ(Ask(60), 0);
  EXPECT_EQ(Ask(58), 204);
}

// A host writes the command byte and the data byte one after the other and may ask
// its next question at once: the board takes the data byte even when it comes after
// the board began to act on the command, and a data byte equal to a command byte is
// data, not a question.
TEST_F(EmulatedUnoTest, WriteFollowedAtOnceByAReadIsServedInOrder) {
  ASSERT_NO_FATAL_FAILURE(StartBoardProgram());
  board->Command("adc 0 1000");

  for (uint8_t value : {60, 211, 13, 0}) {
    layer->SendByte(81);
    layer->SendByte(value);
    EXPECT_EQ(Ask(60), 51) << "output byte " << int(value);
    EXPECT_EQ(Outputs(), value);
  }
  for (uint8_t duty : {58, 255}) {
    layer->SendByte(64);
    layer->SendByte(duty);
    EXPECT_EQ(Ask(13), 3) << "duty " << int(duty);
    EXPECT_EQ(board->Command("pwm"), std::to_string(duty));
  }
}

TEST_F(EmulatedUnoTest, BoardProgramIsSilentAtAnotherBaudRate) {
  ASSERT_NO_FATAL_FAILURE(StartBoardProgram(19200));
  EXPECT_EQ(Ask(13), -1);
}

// The upload writes our image through the real bootloader; avrdude then reads the flash
// back, and the board answers as our program.
TEST_F(EmulatedUnoTest, UploadWritesTheBoardProgramThroughTheBootloader) {
  ASSERT_NO_FATAL_FAILURE(PowerOn({"--boot", TARVIK_OPTIBOOT_HEX}));
  DeviceLayerPort port(*layer);
  testing::RecordingHost host;
  BootloaderUpload upload(port, host, *boardTime, FirmwareHexLines);

  ASSERT_EQ(upload.Run(board->PtyName()), UploadOutcome::kDone);
  EXPECT_THAT(host.memo, ::testing::Contains("Initialisierung  erfolgt"));
  EXPECT_EQ(host.statuses.back(), "Übertragung beendet. Arduino als Interface bereit.");

  // The bootloader hands over to the new program at once, and the port was closed with
  // DTR left raised: a connect does not reset the board.
  ASSERT_GT(layer->OpenPort(board->PtyName(), 9600, 8, 1), 0);
  EXPECT_EQ(Ask(13), 3);
  layer->ClosePort();
  EXPECT_EQ(board->Command("resets"), "1");

  if (!testing::Built(TARVIK_AVRDUDE)) GTEST_SKIP() << "avrdude not installed";
  EXPECT_TRUE(testing::FlashMatches(*board, TARVIK_AVRDUDE, TARVIK_BOARD_HEX));
}

}  // namespace
}  // namespace tarvik
