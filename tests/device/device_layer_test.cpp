#include "device/device_layer.h"

#include <gtest/gtest.h>

#include "tests/device/fake_clock.h"

namespace tarvik {
namespace {

class SimulationTest : public ::testing::Test {
 protected:
  testing::FakeClock clock;
  DeviceLayer layer{clock, std::make_unique<NoI2cBus>()};
};

// Input A has a 40 s period at factor 1: full scale, middle and zero a quarter
// and a half period apart.
TEST_F(SimulationTest, InputAFollowsTheCosine) {
  const struct {
    uint64_t ms;
    int a;
  } cases[] = {{0, 254}, {10000, 127}, {20000, 0}, {40000, 254}, {80000, 254}};
  for (auto c : cases) {
    clock.ms = c.ms;
    EXPECT_EQ(layer.ReadAnalog(1), c.a) << "t=" << c.ms;
  }
}

TEST_F(SimulationTest, InputBRunsFasterByOneTwentyFifth) {
  // B completes 26 cycles while A completes 25: at 1000 s both are back at the top,
  // half-way through B is half a cycle ahead.
  clock.ms = 1000000;
  EXPECT_EQ(layer.ReadAnalog(1), 254);
  EXPECT_EQ(layer.ReadAnalog(2), 254);
  clock.ms = 500000;
  EXPECT_EQ(layer.ReadAnalog(1), 0);    // 12.5 cycles
  EXPECT_EQ(layer.ReadAnalog(2), 254);  // 13 cycles
  EXPECT_EQ(layer.ReadAnalog(3), layer.ReadAnalog(2));
  EXPECT_EQ(layer.ReadAnalog(4), layer.ReadAnalog(2));
}

TEST_F(SimulationTest, ExactValuesRoundHalfToEven) {
  // t = 1 s: 127 + 127 cos(2π·0.025) = 252.44; checks the formula, not just extremes.
  clock.ms = 1000;
  EXPECT_EQ(layer.ReadAnalog(1), 252);
  clock.ms = 13333;  // a third of a period: 127 + 127·cos(119.997°) ≈ 63.50...
  EXPECT_EQ(layer.ReadAnalog(1), 64);
}

TEST_F(SimulationTest, FactorTenRunsTenTimesFaster) {
  layer.SetSimulationFactor(10.0);
  clock.ms = 2000;  // half a period at factor 10
  EXPECT_EQ(layer.ReadAnalog(1), 0);
  layer.SetSimulationFactor(1.0);
  EXPECT_EQ(layer.ReadAnalog(1), 248);  // 127 + 127 cos(2π·0.05) = 247.78
}

TEST_F(SimulationTest, OnlyTheLow32BitsOfTheTickCount) {
  clock.ms = (uint64_t{1} << 32) + 20000;
  EXPECT_EQ(layer.ReadAnalog(1), 0);
}

TEST_F(SimulationTest, DigitalInputsShowTheBitPatternOfInputA) {
  clock.ms = 7000;
  const int a = layer.ReadAnalog(1);
  EXPECT_EQ(layer.ReadDigital(), a);
  EXPECT_EQ(layer.LastDigitalIn(), a);
}

TEST_F(SimulationTest, WritesAreRemembered) {
  layer.WriteDigital(0xA5);
  layer.WriteAnalog(200);
  EXPECT_EQ(layer.LastDigitalOut(), 0xA5);
  EXPECT_EQ(layer.LastAnalogOut(), 200);
  EXPECT_FALSE(layer.IsConnected());
  EXPECT_FALSE(layer.I2cAnswered());
}

TEST_F(SimulationTest, StopwatchSurvivesTheTickWrap) {
  clock.ms = 0xFFFFFF00u;
  layer.StopwatchStart();
  clock.ms = (uint64_t{1} << 32) + 0x100;
  EXPECT_EQ(layer.StopwatchElapsed(), 0x200u);
}

TEST_F(SimulationTest, WithoutAPortNothingConnects) {
  EXPECT_EQ(layer.OpenPortWithSettings("does-not-exist"), 0);
  const int d = layer.ReadDigital();
  EXPECT_EQ(d, layer.LastDigitalIn());
  EXPECT_FALSE(layer.IsConnected());
}

}  // namespace
}  // namespace tarvik
