// The LCD driver's byte stream to the expander and its waits.
#include "device/lcd.h"

#include <gtest/gtest.h>

#include "device/simulated_i2c_bus.h"
#include "tests/device/fake_clock.h"

namespace tarvik {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint8_t kLcd = 0x27;

// One byte as the controller receives it: RS and the eight data bits.
struct Sent {
  bool character;
  uint8_t byte;
  bool operator==(const Sent&) const = default;
};

void PrintTo(const Sent& s, std::ostream* os) {
  *os << (s.character ? "char 0x" : "cmd 0x") << std::hex << int(s.byte);
}

// A bus without chips still records every write to the LCD's address.
class LcdTest : public ::testing::Test {
 protected:
  LcdTest() {
    bus.Open("/dev/i2c-1");
    bus.Select(kLcd);
    lcd.SetBusOpen(true);
  }

  Bytes Raw() const {
    Bytes raw;
    for (const Bytes& w : bus.WritesTo(kLcd)) raw.insert(raw.end(), w.begin(), w.end());
    return raw;
  }

  // Decodes the stream in groups of four single-byte writes (high half with E high, E
  // low, low half with E high, E low), checking that every byte carries `backlight`.
  std::vector<Sent> Decoded(uint8_t backlight = 0) const {
    std::vector<Sent> sent;
    const std::vector<Bytes> writes = bus.WritesTo(kLcd);
    EXPECT_EQ(writes.size() % 4, 0u);
    for (size_t i = 0; i + 3 < writes.size(); i += 4) {
      uint8_t b[4];
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(writes[i + k].size(), 1u);
        b[k] = writes[i + k][0];
        EXPECT_EQ(b[k] & 0x0B, (b[0] & 0x01) | backlight) << "RS, R/W and backlight, byte " << k;
        EXPECT_EQ(bool(b[k] & 0x04), k % 2 == 0) << "E high, then low";
      }
      EXPECT_EQ(b[0] & 0xF0, b[1] & 0xF0);
      EXPECT_EQ(b[2] & 0xF0, b[3] & 0xF0);
      sent.push_back({bool(b[0] & 0x01), static_cast<uint8_t>((b[0] & 0xF0) | b[2] >> 4)});
    }
    return sent;
  }

  testing::FakeClock clock;
  SimulatedI2cBus bus;
  Lcd lcd{bus, clock};
};

TEST(LcdCharactersTest, MapsUmlautsSharpSDegreeAndMicroToSingleRomBytes) {
  EXPECT_EQ(LcdCharacters("Grüße 20°C"),
            "Gr\xF5\xE2"
            "e 20\xDF"
            "C");
  EXPECT_EQ(LcdCharacters("üÜäÄöÖ µ"), "\xF5\xF5\xE1\xE1\xEF\xEF \xE4");
  // Everything else passes byte for byte, a stray lead byte at the end too.
  EXPECT_EQ(LcdCharacters("a€b\xC3"), "a€b\xC3");
}

TEST_F(LcdTest, TextGoesAsCharacterBytesInHalvesHighFirst) {
  lcd.WriteText("Grüße 20°C");
  std::vector<Sent> expected;
  for (uint8_t c : Bytes{'G', 'r', 0xF5, 0xE2, 'e', ' ', '2', '0', 0xDF, 'C'})
    expected.push_back({true, c});
  EXPECT_EQ(Decoded(), expected);
  const Bytes raw = Raw();
  EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 4), (Bytes{0x45, 0x41, 0x75, 0x71}));  // 'G'
}

TEST_F(LcdTest, EveryHalfByteWaitsOneMillisecondWithEHighAndOneWithELow) {
  struct StampingBus : NoI2cBus {
    explicit StampingBus(const Clock& c) : clock(c) {}
    int Write(const uint8_t* data, int) override {
      stamps.push_back({clock.MonotonicMs(), data[0]});
      return 1;
    }
    const Clock& clock;
    std::vector<std::pair<uint64_t, uint8_t>> stamps;
  } stamping(clock);
  Lcd timed(stamping, clock);
  timed.SetBusOpen(true);
  timed.WriteText("A");
  const std::vector<std::pair<uint64_t, uint8_t>> expected = {
      {0, 0x45}, {1, 0x41}, {2, 0x15}, {3, 0x11}};
  EXPECT_EQ(stamping.stamps, expected);
  EXPECT_EQ(clock.ms, 4u);
}

TEST_F(LcdTest, CursorCommandsWrapTheRowAndTheAddress) {
  const struct {
    int column, row;
    uint8_t command;
  } cases[] = {{0, 0, 0x80}, {3, 1, 0xC3}, {0, 2, 0x94},  {0, 3, 0xD4},
               {0, 4, 0x80}, {5, 7, 0xD9}, {200, 1, 0x88}};
  for (auto c : cases) {
    bus.ClearLog();
    lcd.SetCursor(c.column, c.row);
    EXPECT_EQ(Decoded(), (std::vector<Sent>{{false, c.command}})) << c.column << "," << c.row;
  }
}

TEST_F(LcdTest, ClearAndHomeCommandsWithTheirWaits) {
  lcd.Clear();
  EXPECT_EQ(Decoded(), (std::vector<Sent>{{false, 0x01}, {false, 0x02}}));
  EXPECT_EQ(clock.ms, 4u + 10 + 4 + 2);
  bus.ClearLog();
  lcd.Home();
  EXPECT_EQ(Decoded(), (std::vector<Sent>{{false, 0x02}}));
}

TEST_F(LcdTest, BacklightIsOneByteAndThenBit3OfEveryByte) {
  lcd.Backlight(true);
  EXPECT_EQ(Raw(), Bytes{0x08});
  bus.ClearLog();
  lcd.WriteAt(3, 1, "Hi");
  EXPECT_EQ(Decoded(0x08), (std::vector<Sent>{{false, 0xC3}, {true, 'H'}, {true, 'i'}}));
  bus.ClearLog();
  lcd.Backlight(false);
  lcd.WriteText("x");
  EXPECT_EQ(Raw().front(), 0x00);
  bus.ClearLog();
  lcd.WriteText("x");
  EXPECT_EQ(Decoded(0x00), (std::vector<Sent>{{true, 'x'}}));
}

TEST_F(LcdTest, OffClearsThenDarkens) {
  lcd.Backlight(true);
  bus.ClearLog();
  lcd.Off();
  Bytes raw = Raw();
  EXPECT_EQ(raw.back(), 0x00);
  EXPECT_EQ(raw.size(), 9u);  // two commands, then the backlight byte
  EXPECT_TRUE(std::all_of(raw.begin(), raw.end() - 1, [](uint8_t b) { return b & 0x08; }));
}

}  // namespace
}  // namespace tarvik
