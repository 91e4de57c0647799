#include "device/lcd.h"

namespace tarvik {
namespace {

struct Mapping {
  char lead, trail;  // the two UTF-8 bytes
  char rom;          // the byte of the character ROM
};

constexpr Mapping kCharacterMap[] = {
    {'\xC3', '\xBC', '\xF5'}, {'\xC3', '\x9C', '\xF5'},  // ü Ü
    {'\xC3', '\xA4', '\xE1'}, {'\xC3', '\x84', '\xE1'},  // ä Ä
    {'\xC3', '\xB6', '\xEF'}, {'\xC3', '\x96', '\xEF'},  // ö Ö
    {'\xC3', '\x9F', '\xE2'},                            // ß
    {'\xC2', '\xB0', '\xDF'},                            // °
    {'\xC2', '\xB5', '\xE4'},                            // µ
};

const Mapping* MappingAt(std::string_view text, size_t i) {
  if (i + 1 >= text.size()) return nullptr;
  for (const Mapping& m : kCharacterMap)
    if (text[i] == m.lead && text[i + 1] == m.trail) return &m;
  return nullptr;
}

}  // namespace

std::string LcdCharacters(std::string_view utf8) {
  std::string rom;
  rom.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (const Mapping* m = MappingAt(utf8, i)) {
      rom += m->rom;
      ++i;
    } else {
      rom += utf8[i];
    }
  }
  return rom;
}

void Lcd::Initialise() {
  // Three times "8-bit interface" brings the controller to 8-bit mode from any state
  // (even half-way through a 4-bit byte); the first needs more than 4.1 ms.
  SendHalf(0x30);
  Wait(4);
  SendHalf(0x30);
  SendHalf(0x30);
  SendHalf(0x20);  // 4-bit interface
  Command(0x28);   // 4-bit, two lines, 5x8 dots
  Command(0x0C);   // display on, cursor and blinking off
  Command(0x06);   // move right after each character, no display shift
}

void Lcd::Clear() {
  Command(0x01);
  Wait(10);
  Command(0x02);
  Wait(2);
}

void Lcd::Home() {
  Command(0x02);
}

void Lcd::SetCursor(int column, int row) {
  Command(static_cast<uint8_t>(0x80 + column + kRowStart[((row % 4) + 4) % 4]));
}

void Lcd::WriteText(std::string_view utf8) {
  for (char c : LcdCharacters(utf8)) SendByte(static_cast<uint8_t>(c), kCharacter);
}

void Lcd::WriteAt(int column, int row, std::string_view utf8) {
  SetCursor(column, row);
  WriteText(utf8);
}

void Lcd::Backlight(bool on) {
  backlight_ = on ? 0x08 : 0x00;
  WriteExpander(backlight_);
}

void Lcd::Off() {
  Clear();
  Backlight(false);
}

// The controller takes the data lines on the falling edge of E; the lines stay
// unchanged while E drops.
void Lcd::SendHalf(uint8_t half) {
  WriteExpander(static_cast<uint8_t>(half | kEnable | backlight_));
  Wait(1);
  WriteExpander(static_cast<uint8_t>((half & ~kEnable) | backlight_));
  Wait(1);
}

void Lcd::SendByte(uint8_t byte, uint8_t rs) {
  SendHalf(static_cast<uint8_t>((byte & 0xF0) | rs));
  SendHalf(static_cast<uint8_t>(((byte << 4) & 0xF0) | rs));
}

// Without a bus device nothing reaches a display, so there is nothing to wait for:
// a PC without I²C starts and runs programs without the LCD's pauses.
void Lcd::Wait(int ms) {
  if (busOpen_) clock_.SleepMs(ms);
}

void Lcd::WriteExpander(uint8_t value) {
  bus_.Write(&value, 1);
}

}  // namespace tarvik
