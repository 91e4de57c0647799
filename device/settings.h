#pragma once
// The read-only settings file "tarvik.ini": serial line, protocol command bytes and
// the host I²C addresses. Missing file, section or key keeps the built-in default.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

inline constexpr const char* kSettingsFileName = "tarvik.ini";
// A settings file is a few hundred bytes; anything larger keeps every default.
inline constexpr std::size_t kMaxSettingsFileBytes = 64 << 10;

struct Settings {
  int32_t baudrate = 9600;
  int32_t databits = 8;
  int32_t stopbits = 1;
  uint8_t adc1 = 60;
  uint8_t adc2 = 58;
  uint8_t din = 211;
  uint8_t dout = 81;
  uint8_t aout = 64;
  uint8_t i2cADS1115 = 0x49;
  uint8_t i2cadc = 0x48;
  uint8_t i2cdac = 0x48;
  uint8_t i2cdout = 0x26;
  uint8_t i2cdin = 0x25;
  uint8_t i2clcd = 0x27;
  uint8_t i2cBH1750 = 0x23;
  std::string i2cBUS = "/dev/i2c-1";
  // The class view's port; 0 (or anything outside 1–65535) lets it take the first free
  // one from 8080 on.
  int32_t klasseport = 0;
};

// Reads section Hard of the file at `path` into `settings`; each key's current value
// is its default. Never writes the file and never fails or blocks: a file that cannot be
// read, is no regular file (a named pipe, /dev/zero) or is larger than the cap changes
// nothing, a value that is not a decimal 32-bit integer keeps the current value.
void ReadSettingsFile(const std::string& path, Settings& settings);

}  // namespace tarvik
