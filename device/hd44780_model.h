#pragma once
// A model of the HD44780 character LCD controller on a 20 x 4 display, fed through a
// PCF8574 wired as LCD backpack (RS, R/W, E, backlight, D4..D7). It decodes the
// enable-strobed data lines into the display memory so that tests see what a pupil
// would see.
#include <array>
#include <cstdint>
#include <string>

#include "device/i2c_chip_models.h"

namespace tarvik {

class Hd44780 {
 public:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 4;
  static constexpr std::array<uint8_t, kRows> kRowStart = {0x00, 0x40, 0x14, 0x54};

  // After power-up the controller is in 8-bit mode, one line, display off. A
  // controller left running by an earlier program is in 4-bit mode, two lines, on.
  enum class Start { kPowerUp, kFourBitRunning };
  explicit Hd44780(Start start = Start::kPowerUp);

  // The controller's inputs after a change of the backpack's outputs; it acts on the
  // falling edge of E.
  void Pins(bool rs, bool rw, bool enable, uint8_t dataHigh);

  // What the display shows in a row: the character codes, blanks while the display
  // (or, in one-line mode, the row) is dark.
  std::string Row(int row) const;
  uint8_t Address() const { return address_; }
  bool DisplayOn() const { return displayOn_; }
  bool CursorShown() const { return cursorShown_; }
  bool FourBitMode() const { return !eightBit_; }
  bool TwoLines() const { return twoLines_; }

 private:
  void Execute(bool rs, uint8_t byte);
  void Command(uint8_t command);
  void Data(uint8_t byte);
  int Index(uint8_t address) const;
  void Advance();

  std::array<uint8_t, 80> ddram_;
  uint8_t address_ = 0;
  bool cgram_ = false;  // data goes to the character generator (not modelled)
  bool increment_ = true;
  bool displayOn_ = false;
  bool cursorShown_ = false;
  bool eightBit_ = true;
  bool twoLines_ = false;
  bool enable_ = false;
  bool latchedRs_ = false;
  bool latchedRw_ = false;
  uint8_t latchedData_ = 0;
  int pendingHigh_ = -1;  // 4-bit mode: the first half of a byte, until its second half
};

// The PCF8574 behind the LCD: every byte written drives the controller's lines.
class LcdBackpack : public Pcf8574 {
 public:
  explicit LcdBackpack(Hd44780::Start start = Hd44780::Start::kPowerUp) : lcd(start) {}

  bool Backlight() const { return Latch() & 0x08; }

  Hd44780 lcd;

 protected:
  void OnLatch(uint8_t latch) override;
};

}  // namespace tarvik
