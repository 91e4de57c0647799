#pragma once
// The character LCD (HD44780 controller) behind a PCF8574 port expander, driven in
// 4-bit mode. Expander bits: 0 = RS, 1 = R/W (always 0), 2 = E, 3 = backlight,
// 4..7 = D4..D7. No operation selects an address: they rely on the device layer
// leaving the LCD's expander selected after every exchange. Transfers are not checked;
// without an LCD (or a bus) everything fails silently, only the waits remain.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/clock.h"
#include "device/i2c_bus.h"

namespace tarvik {

// Turns UTF-8 text into the bytes of the controller's character ROM: ü Ü ä Ä ö Ö ß ° µ
// become single bytes (capitals as the small letters); every other byte is kept.
std::string LcdCharacters(std::string_view utf8);

class Lcd {
 public:
  // Display addresses of the rows of a four-line display.
  static constexpr std::array<uint8_t, 4> kRowStart = {0x00, 0x40, 0x14, 0x54};

  Lcd(I2cBus& bus, Clock& clock) : bus_(bus), clock_(clock) {}

  // The controller's 4-bit initialisation; it works from 8-bit power-up as well as
  // from a controller already running in 4-bit mode.
  void Initialise();
  void Clear();
  void Home();
  // Row taken modulo 4; the command is 0x80 + column + row start, modulo 256.
  void SetCursor(int column, int row);
  void WriteText(std::string_view utf8);
  void WriteAt(int column, int row, std::string_view utf8);
  void Backlight(bool on);
  // Blank and dark.
  void Off();
  // Whether the bus device is open; only then are the controller's pauses kept.
  void SetBusOpen(bool open) { busOpen_ = open; }

 private:
  static constexpr uint8_t kEnable = 0x04;
  static constexpr uint8_t kCharacter = 0x01;  // RS

  void SendHalf(uint8_t half);
  void SendByte(uint8_t byte, uint8_t rs);
  void Command(uint8_t command) { SendByte(command, 0); }
  void WriteExpander(uint8_t value);
  void Wait(int ms);

  I2cBus& bus_;
  Clock& clock_;
  bool busOpen_ = false;
  uint8_t backlight_ = 0;  // 0x08 while lit; part of every byte to the expander
};

}  // namespace tarvik
