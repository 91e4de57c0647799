// The real bus on machines without an I²C adapter at the configured path.
#include "device/linux_i2c_bus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/device_layer.h"
#include "tests/device/fake_clock.h"

namespace tarvik {
namespace {

class LinuxI2cBusTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(regularFile) << ""; }
  void TearDown() override { std::filesystem::remove(regularFile); }

  std::string regularFile = ::testing::TempDir() + "tarvik_not_an_i2c_bus";
};

// A missing file, a regular file and a device that is no I²C adapter: the bus stays
// closed, every transfer fails and no byte lands anywhere.
TEST_F(LinuxI2cBusTest, EveryTransferFailsWithoutAnAdapter) {
  for (const std::string& path :
       {std::string("/nonexistent/i2c-1"), regularFile, std::string("/dev/null")}) {
    LinuxI2cBus bus;
    EXPECT_FALSE(bus.Open(path)) << path;
    bus.Select(0x27);
    uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(bus.Write(bytes, 4), -1) << path;
    EXPECT_EQ(bus.Read(bytes, 4), -1) << path;
    EXPECT_EQ(bytes[0], 1) << path;
    bus.Close();
    bus.Close();
  }
  EXPECT_EQ(std::filesystem::file_size(regularFile), 0u);
}

TEST_F(LinuxI2cBusTest, TheDeviceLayerRunsOnTheSimulationThen) {
  const std::string settings = ::testing::TempDir() + "tarvik_linux_bus_test.ini";
  std::ofstream(settings) << "[Hard]\ni2cBUS=" << regularFile << "\n";
  testing::FakeClock clock;
  clock.ms = 20000;
  DeviceLayer layer(clock, std::make_unique<LinuxI2cBus>());
  layer.LoadSettings(settings);
  const uint64_t afterStart = clock.ms;
  EXPECT_EQ(layer.ReadAnalog(1), 0);  // the simulation, half a period in
  EXPECT_FALSE(layer.I2cAnswered());
  EXPECT_EQ(layer.ReadDigital(), 0);
  layer.WriteDigital(0xFF);
  layer.WriteAnalog(0xFF);
  EXPECT_EQ(clock.ms, afterStart) << "no waits beyond the LCD's";
  layer.ShutdownDevices();
  EXPECT_EQ(std::filesystem::file_size(regularFile), 0u);
  std::filesystem::remove(settings);
}

}  // namespace
}  // namespace tarvik
