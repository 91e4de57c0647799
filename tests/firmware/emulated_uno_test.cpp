// The board program and the upload against an emulated Arduino Uno: a real ATmega328P
// core running our image or the optiboot bootloader, in real time, on a pty.
#include "tests/firmware/emulated_uno.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "device/device_layer.h"
#include "firmware/bootloader_upload.h"
#include "firmware/device_layer_port.h"
#include "firmware/firmware_hex_lines.h"
#include "tests/firmware/recording_host.h"

namespace tarvik {
namespace {

// Serial traffic goes through the program's own device layer; ports live in /dev/pts.
class EmulatedUnoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::Built(TARVIK_UNO_EMULATOR) || !testing::Built(TARVIK_BOARD_HEX) ||
        !testing::Built(TARVIK_OPTIBOOT_HEX))
      GTEST_SKIP() << "emulator, board image or bootloader not built";
  }
  // The board answers one command byte (and its data byte) with one byte or none.
  int Ask(uint8_t command) {
    layer.SendByte(command);
    return layer.ReceiveByte();
  }
  void Tell(uint8_t command, uint8_t data) {
    layer.SendByte(command);
    layer.SendByte(data);
    layer.ReceiveByte();  // nothing comes back; waits the board's reaction time
  }

  DeviceLayer layer{SystemTime(), std::make_unique<NoI2cBus>(), "/dev/pts"};
};

TEST_F(EmulatedUnoTest, BoardProgramAnswersEveryCommand) {
  testing::EmulatedUno uno({"--app", TARVIK_BOARD_HEX});
  ASSERT_TRUE(uno.Running());
  ASSERT_GT(layer.OpenPort(uno.PtyName(), 9600, 8, 1), 0);
  SystemTime().SleepMs(200);  // opening resets the board, as on a real Uno

  EXPECT_EQ(Ask(13), 3);

  uno.Command("adc 0 2500");
  uno.Command("adc 1 5000");
  for (uint8_t a : {60, 48}) EXPECT_EQ(Ask(a), 127) << int(a);  // 511 >> 2
  for (uint8_t b : {58, 49}) EXPECT_EQ(Ask(b), 255) << int(b);

  EXPECT_EQ(Ask(211), 0xFF);  // open inputs read high through the pull-ups
  uno.Command("in 2 0");      // input 0
  uno.Command("in 9 0");      // input 7
  EXPECT_EQ(Ask(211), 0x7E);
  uno.Command("in 2 z");
  EXPECT_EQ(Ask(211), 0x7F);

  const int outputPins[] = {10, 11, 12, 13, 16, 17, 18, 19};
  for (uint8_t value : {0xA5, 0x5A}) {
    Tell(81, value);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(uno.Command("pin " + std::to_string(outputPins[i])), (value >> i & 1) ? "1" : "0")
          << "value " << int(value) << " output " << i;
  }

  for (int duty : {0, 100, 255}) {
    Tell(64, static_cast<uint8_t>(duty));
    EXPECT_EQ(uno.Command("pwm"), std::to_string(duty));
  }
  EXPECT_EQ(Ask(7), -1);  // unknown commands are ignored
  EXPECT_EQ(Ask(13), 3);
}

TEST_F(EmulatedUnoTest, BoardProgramIsSilentAtAnotherBaudRate) {
  testing::EmulatedUno uno({"--app", TARVIK_BOARD_HEX});
  ASSERT_TRUE(uno.Running());
  ASSERT_GT(layer.OpenPort(uno.PtyName(), 19200, 8, 1), 0);
  SystemTime().SleepMs(200);
  EXPECT_EQ(Ask(13), -1);
}

// The upload writes our image through the real bootloader; avrdude then reads the flash
// back, and the board answers as our program.
TEST_F(EmulatedUnoTest, UploadWritesTheBoardProgramThroughTheBootloader) {
  testing::EmulatedUno uno({"--boot", TARVIK_OPTIBOOT_HEX});
  ASSERT_TRUE(uno.Running());
  DeviceLayerPort port(layer);
  testing::RecordingHost host;
  BootloaderUpload upload(port, host, SystemTime(), FirmwareHexLines);

  ASSERT_EQ(upload.Run(uno.PtyName()), UploadOutcome::kDone);
  EXPECT_THAT(host.memo, ::testing::Contains("Initialisierung  erfolgt"));
  EXPECT_EQ(host.statuses.back(), "Übertragung beendet. Arduino als Interface bereit.");

  // The bootloader hands over to the new program at once, and the port was closed with
  // DTR left raised: a connect does not reset the board.
  ASSERT_GT(layer.OpenPort(uno.PtyName(), 9600, 8, 1), 0);
  EXPECT_EQ(Ask(13), 3);
  layer.ClosePort();
  EXPECT_EQ(uno.Command("resets"), "1");

  if (!testing::Built(TARVIK_AVRDUDE)) GTEST_SKIP() << "avrdude not installed";
  uno.Command("reset");  // avrdude's own DTR pulse cannot travel over a pty
  std::string verify = std::string(TARVIK_AVRDUDE) + " -q -q -c arduino -p m328p -b 115200 -P " +
                       uno.PtyPath() + " -U flash:v:" + TARVIK_BOARD_HEX + ":i 2>/dev/null";
  EXPECT_EQ(std::system(verify.c_str()), 0) << verify;
}

}  // namespace
}  // namespace tarvik
