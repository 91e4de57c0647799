#include "device/shown_text.h"

#include <cstddef>

namespace tarvik {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Characters that change the reading of the text around them.
bool Hidden(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F)  // C0, DEL, C1
         || c == 0x061C                        // Arabic letter mark
         || c == 0x200E || c == 0x200F         // left-to-right and right-to-left marks
         || c == 0x2028 || c == 0x2029         // line and paragraph separators
         || (c >= 0x202A && c <= 0x202E)       // embeddings, overrides, their end
         || (c >= 0x2066 && c <= 0x2069);      // isolates and their end
}

// The start of `text` as one UTF-8 sequence: its length, and whether it is a whole,
// well-formed character (then `c` holds it). An ill-formed start is as long as its
// longest part that could begin a well-formed sequence (at least one byte), so that
// each such part becomes one replacement character.
struct Sequence {
  std::size_t length = 1;
  bool valid = false;
  char32_t c = 0;
};

Sequence FirstSequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, true, lead};
  // The length of the sequence a lead byte begins, and the range of its second byte
  // that excludes overlong forms, surrogates and code points above U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return {};
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;

  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size() || byte(i) < low || byte(i) > high) return {i, false, 0};
    c = (c << 6) | (byte(i) & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {length, true, c};
}

}  // namespace

std::string ShownName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  while (!name.empty()) {
    const Sequence sequence = FirstSequence(name);
    if (sequence.valid && !Hidden(sequence.c))
      shown += name.substr(0, sequence.length);
    else
      shown += kReplacement;
    name.remove_prefix(sequence.length);
  }
  return shown;
}

}  // namespace tarvik
