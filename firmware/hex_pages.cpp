#include "firmware/hex_pages.h"

#include <string>

namespace tarvik {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte whose two hex digits start at 0-based `pos` of the record.
uint8_t HexByte(std::string_view line, size_t pos) {
  int high = pos + 1 < line.size() ? HexDigit(line[pos]) : -1;
  int low = high >= 0 ? HexDigit(line[pos + 1]) : -1;
  if (low < 0)
    throw HexFormatError("Ungültiger Hexadezimalwert in der Zeile \"" + std::string(line) + "\"");
  return static_cast<uint8_t>(high << 4 | low);
}

constexpr size_t kCountPos = 1;  // ":" nn aaaa tt data… cc
constexpr size_t kAddressPos = 3;
constexpr size_t kDataPos = 9;

}  // namespace

int AssemblePage(std::span<const std::string_view> lines, int next, FlashPage& page) {
  page.fill(0x00);
  int fill = 0;
  while (fill < kFlashPageBytes && next < static_cast<int>(lines.size())) {
    std::string_view line = lines[next++];
    int count = HexByte(line, kCountPos);
    HexByte(line, kAddressPos);  // the address is read (and must be hex) but not used
    HexByte(line, kAddressPos + 2);
    // A record running past the end of the page would overrun the buffer and shift
    // every later byte to a wrong flash address: such an image cannot be uploaded.
    if (fill + count > kFlashPageBytes)
      throw HexFormatError("Datensatz überschreitet die Seitengrenze: \"" + std::string(line) +
                           "\"");
    for (int k = 0; k < count; ++k) page[fill++] = HexByte(line, kDataPos + 2 * k);
  }
  return next;
}

}  // namespace tarvik
