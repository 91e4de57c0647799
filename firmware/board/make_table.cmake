# Turns the board program's Intel HEX file into the C++ header holding FirmwareHexLines.
#   cmake -DHEX=interface.hex -DOUT=firmware_hex_lines.h -P make_table.cmake
file(STRINGS "${HEX}" lines NO_HEX_CONVERSION)
list(LENGTH lines count)
set(body "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  string(TOUPPER "${line}" line)
  string(APPEND body "    \"${line}\",\n")
endforeach()
file(WRITE "${OUT}" "#pragma once
// Generated from firmware/board/interface.c by the board_table target; do not edit.
// The board program for the Arduino Uno R3 as Intel HEX records: 16 data bytes each,
// contiguous from address 0, no record crossing a 128-byte flash page.
#include <array>
#include <string_view>

namespace tarvik {

// clang-format off
inline constexpr std::array<std::string_view, ${count}> FirmwareHexLines = {
${body}};
// clang-format on

}  // namespace tarvik
")
