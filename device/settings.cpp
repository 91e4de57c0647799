#include "device/settings.h"

#include <ini.h>
#include <strings.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>

#include "device/regular_file.h"

namespace tarvik {
namespace {

struct IntKey {
  const char* name;
  int32_t Settings::*wide;  // stored as a 32-bit integer
  uint8_t Settings::*byte;  // stored as its low 8 bits
};

// In the order the keys are documented; each is looked up on its own.
const IntKey kIntKeys[] = {
    {"baudrate", &Settings::baudrate, nullptr},
    {"databits", &Settings::databits, nullptr},
    {"stopbits", &Settings::stopbits, nullptr},
    {"adc1", nullptr, &Settings::adc1},
    {"adc2", nullptr, &Settings::adc2},
    {"din", nullptr, &Settings::din},
    {"dout", nullptr, &Settings::dout},
    {"aout", nullptr, &Settings::aout},
    {"i2cADS1115", nullptr, &Settings::i2cADS1115},
    {"i2cadc", nullptr, &Settings::i2cadc},
    {"i2cdac", nullptr, &Settings::i2cdac},
    {"i2cdout", nullptr, &Settings::i2cdout},
    {"i2cdin", nullptr, &Settings::i2cdin},
    {"i2clcd", nullptr, &Settings::i2clcd},
    {"i2cBH1750", nullptr, &Settings::i2cBH1750},
    {"klasseport", &Settings::klasseport, nullptr},
};

bool ParseDecimal(const char* text, int32_t& out) {
  const char* begin = text;
  const char* end = text + std::strlen(text);
  if (begin != end && *begin == '+') ++begin;  // "+5" is a decimal integer too
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value, 10);
  if (ec != std::errc() || ptr != end || begin == end) return false;
  out = value;
  return true;
}

struct Reader {
  Settings* settings;
  std::set<std::string> seen;  // the first occurrence of a key counts
};

int OnEntry(void* user, const char* section, const char* name, const char* value) {
  auto* reader = static_cast<Reader*>(user);
  if (strcasecmp(section, "Hard") != 0) return 1;
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!reader->seen.insert(lower).second) return 1;

  Settings& s = *reader->settings;
  if (strcasecmp(name, "i2cBUS") == 0) {
    s.i2cBUS = value;
    return 1;
  }
  for (const IntKey& key : kIntKeys) {
    if (strcasecmp(name, key.name) != 0) continue;
    int32_t parsed;
    if (!ParseDecimal(value, parsed)) return 1;
    if (key.wide)
      s.*key.wide = parsed;
    else
      s.*key.byte = static_cast<uint8_t>(parsed & 0xFF);
    return 1;
  }
  return 1;  // unknown keys are ignored; never stop on a malformed line
}

}  // namespace

void ReadSettingsFile(const std::string& path, Settings& settings) {
  std::string text;
  if (ReadRegularFile(path, kMaxSettingsFileBytes, text) || text.empty()) return;
  // Parsed as a stream, not as a C string, so that a zero byte does not end the file.
  FILE* stream = ::fmemopen(text.data(), text.size(), "r");
  if (!stream) return;
  Reader reader{&settings, {}};
  ini_parse_file(stream, OnEntry, &reader);
  std::fclose(stream);
}

}  // namespace tarvik
