// The code a Raspberry Pi runs: the device layer over the real i2c-dev bus, whose
// system calls reach chip models through the stand-in driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/device_layer.h"
#include "device/hd44780_model.h"
#include "device/i2c_chip_models.h"
#include "device/linux_i2c_bus.h"
#include "tests/device/fake_clock.h"
#include "tests/i2c_dev/i2c_dev_shim.h"

namespace tarvik {
namespace {

using testing::Shim;

// Each test starts with a fresh shim and writes a settings file whose [Hard] i2cBUS entry names
// the shim device, so LoadSettings opens the bus through the intercepted calls.
class RealBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetShim();
    std::ofstream(settings) << "[Hard]\ni2cBUS=" << testing::kShimDevice << "\n";
  }
  void TearDown() override { std::filesystem::remove(settings); }

  // The settings file sits in gtest's temporary directory and is deleted in TearDown.
  std::string settings = ::testing::TempDir() + "tarvik_shim_test.ini";
  testing::FakeClock clock;
};

TEST_F(RealBusTest, GreetingMeasuringSwitchingAndExitGoThroughI2cDev) {
  LcdBackpack& lcd = Shim().bus.Attach<LcdBackpack>(0x27);
  Shim().bus.Attach<Pcf8591>(0x48).inputs = {11, 22, 33, 44};
  Shim().bus.Attach<Pcf8574>(0x25).pins = 0xA5;
  Pcf8574& outputs = Shim().bus.Attach<Pcf8574>(0x26);
  DeviceLayer layer(clock, MakeHostI2cBus());

  layer.LoadSettings(settings);
  // Loading the settings opens the device exactly once.
  EXPECT_EQ(Shim().openHandles, 1);
  EXPECT_EQ(lcd.lcd.Row(0), "Willkommen bei      ");
  EXPECT_EQ(lcd.lcd.Row(1), "TarvikRubrin        ");
  EXPECT_TRUE(lcd.Backlight());

  EXPECT_EQ(layer.ReadAnalog(1), 11);
  EXPECT_EQ(layer.ReadAnalog(2), 22);
  EXPECT_TRUE(layer.I2cAnswered());
  EXPECT_EQ(layer.ReadDigital(), 0xA5);
  layer.WriteDigital(0x42);
  EXPECT_EQ(outputs.Latch(), 0x42);
  layer.LcdWriteAt(0, 1, "Größe");
  EXPECT_EQ(lcd.lcd.Row(1),
            "Gr\xEF\xE2"
            "ekRubrin        ");
  // Writing to the LCD selected its address 0x27 last.
  EXPECT_EQ(Shim().slaveRequests.back(), 0x27u);

  layer.ShutdownDevices();
  // Shutting down closes the handle and clears and darkens the display.
  EXPECT_EQ(Shim().openHandles, 0);
  EXPECT_EQ(lcd.lcd.Row(0), std::string(20, ' '));
  EXPECT_FALSE(lcd.Backlight());
}

TEST_F(RealBusTest, AbsentChipsFailAndTheChainFallsThrough) {
  Dac12& dac = Shim().bus.Attach<Dac12>(0x60);
  Shim().bus.Attach<Ads1115>(0x49, clock).inputs = {32767, 0};
  DeviceLayer layer(clock, MakeHostI2cBus());
  layer.LoadSettings(settings);
  EXPECT_EQ(layer.ReadAnalog(1), 314);
  layer.WriteAnalog(255);
  EXPECT_EQ(dac.Code(), 4095);
  // Only these two chips answer; the DAC must receive exactly one three-byte write.
  EXPECT_EQ(Shim().bus.WritesTo(0x60), (std::vector<std::vector<uint8_t>>{{0x40, 0x0F, 0xFF}}));
}

// A kernel driver holding an address makes selecting it fail; the transfers that
// follow must not reach the chip selected before.
TEST_F(RealBusTest, ARefusedAddressDoesNotSendToThePreviousChip) {
  Pcf8574& outputs = Shim().bus.Attach<Pcf8574>(0x26);
  LinuxI2cBus bus;
  ASSERT_TRUE(bus.Open(testing::kShimDevice));
  bus.Select(0x26);
  const uint8_t on = 0x0F;
  EXPECT_EQ(bus.Write(&on, 1), 1);
  // The claim is made after the first write succeeds, so the later selection of 0x27 fails in
  // ioctl with EBUSY.
  Shim().claimed.insert(0x27);
  bus.Select(0x27);
  const uint8_t off = 0x00;
  // The write after the refused selection fails, and the latch at 0x26 still holds 0x0F.
  EXPECT_EQ(bus.Write(&off, 1), -1);
  EXPECT_EQ(outputs.Latch(), 0x0F);
}

}  // namespace
}  // namespace tarvik
