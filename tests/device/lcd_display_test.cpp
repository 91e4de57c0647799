// What the display shows: the device layer's LCD operations decoded by the HD44780
// model behind the LCD's expander.
#include <gtest/gtest.h>

#include "device/device_layer.h"
#include "device/hd44780_model.h"
#include "device/simulated_i2c_bus.h"
#include "tests/device/fake_clock.h"

namespace tarvik {
namespace {

constexpr uint8_t kLcd = 0x27;
const std::string kBlank(20, ' ');

std::string Padded(std::string text) {
  text.resize(20, ' ');
  return text;
}

class LcdDisplayTest : public ::testing::TestWithParam<Hd44780::Start> {
 protected:
  LcdDisplayTest() {
    auto owned = std::make_unique<SimulatedI2cBus>();
    bus = owned.get();
    backpack = &bus->Attach<LcdBackpack>(kLcd, GetParam());
    layer = std::make_unique<DeviceLayer>(clock, std::move(owned));
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < Hd44780::kRows; ++r) rows.push_back(backpack->lcd.Row(r));
    return rows;
  }

  testing::FakeClock clock;
  SimulatedI2cBus* bus;
  LcdBackpack* backpack;
  std::unique_ptr<DeviceLayer> layer;
};

// The greeting reaches the display whether the controller has just powered up in
// 8-bit mode or is still running in 4-bit mode, even half-way through a byte.
TEST_P(LcdDisplayTest, GreetingAtStartAndBlankDarkDisplayAtExit) {
  layer->LoadSettings("/nonexistent/tarvik.ini");
  EXPECT_EQ(Rows(), (std::vector<std::string>{Padded("Willkommen bei"), Padded("TarvikRubrin"),
                                              kBlank, kBlank}));
  EXPECT_TRUE(backpack->Backlight());
  EXPECT_TRUE(backpack->lcd.FourBitMode());
  EXPECT_TRUE(backpack->lcd.TwoLines());
  EXPECT_FALSE(backpack->lcd.CursorShown());
  EXPECT_EQ(bus->Selected(), kLcd);

  layer->ShutdownDevices();
  EXPECT_EQ(Rows(), (std::vector<std::string>(4, kBlank)));
  EXPECT_FALSE(backpack->Backlight());
  EXPECT_FALSE(bus->IsOpen());
}

TEST_P(LcdDisplayTest, ProgramOutputOverwritesARowAndNeuesBlattClearsAll) {
  layer->LoadSettings("/nonexistent/tarvik.ini");
  layer->LcdWriteAt(0, 1, "GRÜSSE 20°C ");
  layer->LcdWriteAt(0, 0, " HALLO ");
  // The rest of an earlier, longer text stays: rows are not blanked before writing.
  EXPECT_EQ(backpack->lcd.Row(0), Padded(" HALLO men bei"));
  EXPECT_EQ(backpack->lcd.Row(1), Padded("GR\xF5SSE 20\xDF"
                                         "C "));
  layer->LcdClear();
  EXPECT_EQ(Rows(), (std::vector<std::string>(4, kBlank)));
  EXPECT_EQ(backpack->lcd.Address(), 0);
}

TEST_P(LcdDisplayTest, LongTextContinuesAtTheNextDisplayAddresses) {
  layer->LoadSettings("/nonexistent/tarvik.ini");
  layer->LcdClear();
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters
  layer->LcdWriteAt(0, 0, text);
  layer->LcdWriteAt(0, 1, text);
  EXPECT_EQ(Rows(), (std::vector<std::string>{text.substr(0, 20), text.substr(0, 20),
                                              Padded("UVWXY"), Padded("UVWXY")}));
}

TEST_P(LcdDisplayTest, BacklightFollowsTheRun) {
  layer->LoadSettings("/nonexistent/tarvik.ini");
  layer->LcdBacklight(false);
  EXPECT_FALSE(backpack->Backlight());
  EXPECT_EQ(backpack->lcd.Row(1), Padded("TarvikRubrin")) << "the text stays";
  layer->LcdBacklight(true);
  EXPECT_TRUE(backpack->Backlight());
}

INSTANTIATE_TEST_SUITE_P(Controller, LcdDisplayTest,
                         ::testing::Values(Hd44780::Start::kPowerUp,
                                           Hd44780::Start::kFourBitRunning),
                         [](const auto& info) {
                           return info.param == Hd44780::Start::kPowerUp ? "PowerUp"
                                                                         : "FourBitRunning";
                         });

// A controller that was sent one half of a byte before the program started.
TEST(LcdResyncTest, GreetingWorksAfterAStrayHalfByte) {
  testing::FakeClock clock;
  auto owned = std::make_unique<SimulatedI2cBus>();
  SimulatedI2cBus* bus = owned.get();
  LcdBackpack& backpack = bus->Attach<LcdBackpack>(kLcd, Hd44780::Start::kFourBitRunning);
  backpack.lcd.Pins(true, false, true, 0x40);  // E high, data 4, then E low
  backpack.lcd.Pins(true, false, false, 0x40);
  DeviceLayer layer(clock, std::move(owned));
  layer.LoadSettings("/nonexistent/tarvik.ini");
  EXPECT_EQ(backpack.lcd.Row(0), Padded("Willkommen bei"));
  EXPECT_EQ(backpack.lcd.Row(1), Padded("TarvikRubrin"));
}

// On an open bus the LCD steps cost their fixed waits and nothing else; without a bus
// device there is no display to wait for, so start, polling and exit cost no time.
TEST(LcdWithoutBusTest, StartAndExitCostOnlyTheLcdWaits) {
  testing::FakeClock clock;
  auto owned = std::make_unique<SimulatedI2cBus>();
  SimulatedI2cBus* bus = owned.get();
  DeviceLayer counted(clock, std::move(owned));
  counted.LoadSettings("/nonexistent/tarvik.ini");
  counted.ShutdownDevices();
  int strobes = 0;
  for (const auto& write : bus->WritesTo(kLcd)) strobes += (write[0] & 0x04) != 0;
  const uint64_t expected = 2 * strobes + 4 /* first initialisation step */ + 2 * 12 /* clears */;
  EXPECT_EQ(clock.ms, expected);

  testing::FakeClock plain;
  DeviceLayer none(plain, std::make_unique<NoI2cBus>());
  none.LoadSettings("/nonexistent/tarvik.ini");
  none.ReadAnalog(1);
  none.ReadDigital();
  none.WriteDigital(1);
  none.WriteAnalog(1);
  none.ShutdownDevices();
  EXPECT_EQ(plain.ms, 0u);
}

}  // namespace
}  // namespace tarvik
