// The device layer's host I²C paths against a bus of chip models.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "device/device_layer.h"
#include "device/hd44780_model.h"
#include "device/i2c_chip_models.h"
#include "device/simulated_i2c_bus.h"
#include "tests/device/fake_clock.h"

namespace tarvik {
namespace {

using Bytes = std::vector<uint8_t>;

// Addresses the layer uses when no settings are loaded. Each test attaches chip models at these
// addresses.
constexpr uint8_t kPcf8591 = 0x48, kAds1115 = 0x49, kBh1750 = 0x23;
// 0x27 is the LCD's expander; every exchange is expected to end with it selected.
constexpr uint8_t kDigitalIn = 0x25, kDigitalOut = 0x26, kLcd = 0x27, kDac12 = 0x60;

class I2cChainTest : public ::testing::Test {
 protected:
  // The layer takes ownership of the bus. The raw pointer is taken before the move, so tests can
  // still attach chips and read the log. It stays valid as long as `layer` lives.
  I2cChainTest() {
    auto owned = std::make_unique<SimulatedI2cBus>();
    bus = owned.get();
    layer = std::make_unique<DeviceLayer>(clock, std::move(owned));
    layer->I2cOpen();
  }

  // The value the simulation alone gives at the current time.
  int Simulated(int channel) {
    // A second layer on the same clock with no bus yields the pure simulation value for the
    // current time. Tests compare against it whenever no chip should have answered.
    DeviceLayer alone(clock, std::make_unique<NoI2cBus>());
    return alone.ReadAnalog(channel);
  }

  testing::FakeClock clock;
  SimulatedI2cBus* bus;
  std::unique_ptr<DeviceLayer> layer;
};

TEST_F(I2cChainTest, Pcf8591GivesAllFourChannelsFromOneReadWithInputAAsTheFourthByte) {
  bus->Attach<Pcf8591>(kPcf8591).inputs = {10, 20, 30, 40};  // AIN0..AIN3
  const int expected[] = {10, 20, 30, 40};
  for (int channel = 1; channel <= 4; ++channel) {
    bus->ClearLog();
    EXPECT_EQ(layer->ReadAnalog(channel), expected[channel - 1]) << channel;
    EXPECT_TRUE(layer->I2cAnswered());
    // Every channel costs the same write of 0x45 and a four-byte read. The bytes come as AIN1,
    // AIN2, AIN3, AIN0, so input A is picked from the fourth byte; for channel 1 that is 10.
    const std::vector<I2cTransfer> exchange = {{kPcf8591, false, {0x45}, 1, 1},
                                               {kPcf8591, true, {20, 30, 40, 10}, 4, 4}};
    EXPECT_EQ(bus->Log(), exchange);
  }
}

TEST_F(I2cChainTest, Bh1750GivesHighByteToAAndLowByteToB) {
  // 0x1234 is split: the high byte 0x12 goes to input A and the low byte 0x34 to input B. Inputs C
  // and D read 0, not the simulation.
  bus->Attach<Bh1750>(kBh1750).level = 0x1234;
  EXPECT_EQ(layer->ReadAnalog(1), 0x12);
  EXPECT_TRUE(layer->I2cAnswered());
  EXPECT_EQ(layer->ReadAnalog(2), 0x34);
  EXPECT_EQ(layer->ReadAnalog(3), 0);
  EXPECT_EQ(layer->ReadAnalog(4), 0);
  EXPECT_EQ(bus->WritesTo(kBh1750).back(), Bytes{0x13});
}

struct AdsCase {
  int16_t raw;
  int value;
};

class Ads1115Test : public I2cChainTest, public ::testing::WithParamInterface<AdsCase> {};

// Trace: raw + 20, divided by the scale, rounded half to even. 7980 gives 76.5, which becomes 76,
// and 23980 gives 229.5, which becomes 230. -21 gives a negative result, clamped to 0. 32767 gives
// 314, which is above a byte and is kept, because only values below zero are clamped.
TEST_P(Ads1115Test, ConvertsTheSignedResultPlusTwentyRoundedAndClampedOnlyBelow) {
  Ads1115& ads = bus->Attach<Ads1115>(kAds1115, clock);
  ads.inputs = {GetParam().raw, 0};
  EXPECT_EQ(layer->ReadAnalog(1), GetParam().value);
  EXPECT_TRUE(layer->I2cAnswered());
}

INSTANTIATE_TEST_SUITE_P(Results, Ads1115Test,
                         ::testing::Values(AdsCase{-32768, 0}, AdsCase{32767, 314}, AdsCase{-21, 0},
                                           AdsCase{0, 0}, AdsCase{26666, 255},  // 255.18
                                           AdsCase{7980, 76},      // 76.5: half to even
                                           AdsCase{23980, 230}));  // 229.5

TEST_F(I2cChainTest, Ads1115ConvertsInput0ForAAndInput1ForBAfterWaitingForTheConversion) {
  bus->Attach<Ads1115>(kAds1115, clock).inputs = {1000, 2000};
  for (int channel : {1, 2}) {
    bus->ClearLog();
    // Measures the conversion wait. The clock only moves when the layer sleeps or a wait ends
    // empty.
    const uint64_t before = clock.ms;
    // The model keeps the old result until 1/128 s has passed: a missing wait shows.
    EXPECT_EQ(layer->ReadAnalog(channel), channel == 1 ? 10 : 19);  // 9.75, 19.3
    EXPECT_EQ(clock.ms - before, 10u);
    const uint8_t mux = channel == 1 ? 0xC1 : 0xD1;
    // Each read writes the config register, with a different mux byte for A and B, then points
    // back at register 0 before reading.
    EXPECT_EQ(bus->WritesTo(kAds1115), (std::vector<Bytes>{{0x01, mux, 0x83}, {0x00}}));
  }
  // Inputs C and D are not read from the ADS1115.
  bus->ClearLog();
  EXPECT_EQ(layer->ReadAnalog(3), Simulated(3));
  EXPECT_FALSE(layer->I2cAnswered());
  EXPECT_TRUE(bus->WritesTo(kAds1115).empty());
}

// PCF8591 before BH1750 before ADS1115 before the simulation; chips plugged in or
// pulled out while running are used or skipped from the next reading on.
TEST_F(I2cChainTest, TheFirstChipOfTheChainThatAnswersGivesTheValue) {
  // With no chip on the bus the clock stays put, which shows the conversion wait happens only once
  // an ADS1115 has answered.
  clock.ms = 10000;
  EXPECT_EQ(layer->ReadAnalog(1), Simulated(1));
  EXPECT_FALSE(layer->I2cAnswered());
  EXPECT_EQ(clock.ms, 10000u) << "no conversion wait without an ADS1115";

  // Chips are attached from lowest to highest priority, so each new one must take over input A.
  // Detaching them in reverse order below walks back down the chain.
  bus->Attach<Ads1115>(kAds1115, clock).inputs = {26666, 0};
  EXPECT_EQ(layer->ReadAnalog(1), 255);
  bus->Attach<Bh1750>(kBh1750).level = 0x0700;
  EXPECT_EQ(layer->ReadAnalog(1), 7);
  bus->Attach<Pcf8591>(kPcf8591).inputs = {99, 0, 0, 0};
  EXPECT_EQ(layer->ReadAnalog(1), 99);

  bus->Detach(kPcf8591);
  EXPECT_EQ(layer->ReadAnalog(1), 7);
  bus->Detach(kBh1750);
  bus->Detach(kAds1115);
  EXPECT_EQ(layer->ReadAnalog(1), Simulated(1));
  EXPECT_FALSE(layer->I2cAnswered());
}

TEST_F(I2cChainTest, DigitalInputsComeFromTheInputExpanderElseFromInputA) {
  bus->Attach<Pcf8591>(kPcf8591).inputs = {0x81, 0, 0, 0};
  EXPECT_EQ(layer->ReadDigital(), 0x81);  // input A's bit pattern
  bus->Attach<Pcf8574>(kDigitalIn).pins = 0x5A;
  EXPECT_EQ(layer->ReadDigital(), 0x5A);
  EXPECT_EQ(layer->LastDigitalIn(), 0x5A);
}

TEST_F(I2cChainTest, DigitalOutputsGoToTheOutputExpanderAfterAProbe) {
  // The log is not cleared here. An empty write list shows that only the probe read reached 0x26.
  layer->WriteDigital(0x3C);  // no expander: only the probe
  EXPECT_TRUE(bus->WritesTo(kDigitalOut).empty());

  Pcf8574& outputs = bus->Attach<Pcf8574>(kDigitalOut);
  bus->ClearLog();
  layer->WriteDigital(0xC3);
  EXPECT_EQ(outputs.Latch(), 0xC3);
  EXPECT_EQ(layer->LastDigitalOut(), 0xC3);
  // The probe is a one-byte read; the write of the new pattern follows only after the probe
  // succeeds.
  const std::vector<I2cTransfer> exchange = {{kDigitalOut, true, {0xFF}, 1, 1},
                                             {kDigitalOut, false, {0xC3}, 1, 1}};
  EXPECT_EQ(bus->Log(), exchange);
}

TEST_F(I2cChainTest, AnalogOutputPrefersThePcf8591) {
  Pcf8591& pcf = bus->Attach<Pcf8591>(kPcf8591);
  Dac12& dac = bus->Attach<Dac12>(kDac12);
  layer->WriteAnalog(200);
  EXPECT_EQ(pcf.Output(), 200);
  EXPECT_TRUE(pcf.OutputEnabled());
  // Only the PCF8591 is written to. The untouched DAC code shows the 12-bit DAC was not used as
  // well.
  EXPECT_EQ(bus->WritesTo(kPcf8591), (std::vector<Bytes>{{0x40, 200}}));
  EXPECT_TRUE(bus->WritesTo(kDac12).empty());
  EXPECT_EQ(dac.Code(), 0);
}

TEST_F(I2cChainTest, AnalogOutputFallsBackToTheTwelveBitDac) {
  Dac12& dac = bus->Attach<Dac12>(kDac12);
  const struct {
    uint8_t value;
    Bytes sent;
    int code;
  } cases[] = {{255, {0x40, 0x0F, 0xFF}, 4095},
               {128, {0x40, 0x08, 0x00}, 2048},
               {1, {0x40, 0x00, 0x10}, 16},
               {0, {0x40, 0x00, 0x00}, 0}};
  // 128 and 1 map to sixteen times the value, while 255 reaches the full 4095. The code is sent
  // high byte first after 0x40, so 16 becomes {0x00, 0x10}.
  for (const auto& c : cases) {
    bus->ClearLog();
    layer->WriteAnalog(c.value);
    EXPECT_EQ(bus->WritesTo(kDac12), std::vector<Bytes>{c.sent}) << int(c.value);
    EXPECT_EQ(dac.Code(), c.code);
    EXPECT_EQ(layer->LastAnalogOut(), c.value);
  }
  bus->Detach(kDac12);
  bus->ClearLog();
  layer->WriteAnalog(7);  // neither chip: two failed probes, nothing written
  // With no output chip present, both probes are reads that fail with -1, and nothing is written.
  for (const I2cTransfer& t : bus->Log()) EXPECT_TRUE(t.read && t.result == -1);
  EXPECT_EQ(bus->Log().size(), 2u);
}

// Every exchange ends with the LCD's expander selected, with and without chips.
TEST_F(I2cChainTest, EveryExchangeLeavesTheLcdSelected) {
  const std::function<void()> operations[] = {
      [&] { layer->ReadAnalog(1); },  [&] { layer->ReadAnalog(2); },
      [&] { layer->ReadAnalog(3); },  [&] { layer->ReadAnalog(4); },
      [&] { layer->ReadDigital(); },  [&] { layer->WriteDigital(0x55); },
      [&] { layer->WriteAnalog(99); }};
  for (bool chips : {false, true}) {
    if (chips) {
      bus->Attach<Pcf8591>(kPcf8591);
      bus->Attach<Pcf8574>(kDigitalIn);
      bus->Attach<Pcf8574>(kDigitalOut);
    }
    for (size_t i = 0; i < std::size(operations); ++i) {
      // A foreign address is selected first, so the check sees the operation itself reselect the
      // LCD rather than state left over from the fixture.
      bus->Select(0x11);
      operations[i]();
      EXPECT_EQ(bus->Selected(), kLcd) << "operation " << i << (chips ? " with chips" : "");
    }
  }
}

class I2cSettingsTest : public I2cChainTest {
 protected:
  void TearDown() override { std::filesystem::remove(path); }
  std::string path = ::testing::TempDir() + "tarvik_i2c_settings_test.ini";
};

TEST_F(I2cSettingsTest, AddressesAndBusComeFromTheSettingsFile) {
  // i2clcd=300 does not fit a byte: 300 − 256 gives the 44 checked below. i2cadc=75 moves the
  // PCF8591 to 75.
  std::ofstream(path) << "[Hard]\ni2cadc=75\ni2clcd=300\ni2cBUS=/dev/i2c-7\n";
  layer->LoadSettings(path);
  EXPECT_EQ(bus->Device(), "/dev/i2c-7");
  EXPECT_EQ(layer->LcdAddress(), 44);
  bus->Attach<Pcf8591>(75).inputs = {42, 0, 0, 0};
  EXPECT_EQ(layer->ReadAnalog(1), 42);
  EXPECT_EQ(bus->Selected(), 44);
  // The LCD is reselected at the configured 44, not at 0x27.
  EXPECT_FALSE(bus->WritesTo(44).empty()) << "the greeting goes to the configured LCD";
}

}  // namespace
}  // namespace tarvik
