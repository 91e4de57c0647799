// A serial board and host I²C chips together.
#include <gtest/gtest.h>

#include "device/device_layer.h"
#include "device/i2c_chip_models.h"
#include "device/simulated_i2c_bus.h"
#include "tests/device/fake_clock.h"
#include "tools/board_peer.h"

namespace tarvik {
namespace {

using tools::BoardKind;
using tools::BoardPeer;
using tools::OutputWrite;

// Both receive the outputs; the board has precedence for the inputs while it answers.
TEST(SerialAndI2cTest, OutputsGoToBothBoardAndExpander) {
  testing::FakeClock clock;
  auto owned = std::make_unique<SimulatedI2cBus>();
  SimulatedI2cBus* bus = owned.get();
  DeviceLayer layer(clock, std::move(owned));
  layer.I2cOpen();
  Pcf8574& outputs = bus->Attach<Pcf8574>(0x26);
  bus->Attach<Pcf8574>(0x25).pins = 0x0F;

  BoardPeer board(BoardKind::kArduinoFirmware);
  board.SetDigitalInputs(0xA0);
  ASSERT_GT(layer.OpenPortWithSettings(board.name()), 0);
  EXPECT_EQ(layer.ReadDigital(), 0x0F);  // an open port alone is not a board yet
  EXPECT_EQ(layer.ProbeBoard(), 0xA0);
  ASSERT_TRUE(layer.IsConnected());
  EXPECT_EQ(layer.ReadDigital(), 0xA0);

  layer.WriteDigital(0x3C);
  ASSERT_TRUE(board.WaitForWrites(1));
  EXPECT_EQ(board.Writes(), (std::vector<OutputWrite>{{81, 0x3C}}));
  EXPECT_EQ(outputs.Latch(), 0x3C);
}

}  // namespace
}  // namespace tarvik
