#pragma once
// Turns Intel HEX text lines into the 128-byte flash pages the bootloader upload sends.
// Records are concatenated in line order: a record's address never moves its data,
// so the image must be contiguous and no record may cross a page boundary.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tarvik {

inline constexpr int kFlashPageBytes = 128;
using FlashPage = std::array<uint8_t, kFlashPageBytes>;

// A character pair in a record is not hexadecimal.
class HexFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fills `page` (cleared to 0x00 first) with the data bytes of whole records from
// `lines[next]` on, while the page holds fewer than 128 bytes; returns the index of
// the first line not consumed. Throws HexFormatError on a non-hexadecimal pair and on
// a record that would run past the end of the page.
int AssemblePage(std::span<const std::string_view> lines, int next, FlashPage& page);

}  // namespace tarvik
