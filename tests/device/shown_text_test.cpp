// Names from outside as they are shown: what could change the reading of a message
// becomes U+FFFD, everything else stays as it is.
#include "device/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

// These three bytes are the UTF-8 form of the replacement character. Expected outputs are built by
// joining R with plain text, so each R stands for exactly one replaced character or one maximal
// invalid part.
const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// One row of the table: `why` is streamed into the failure message so a failing row names itself,
// `name` is the raw input and `shown` is the exact expected output.
struct Case {
  const char* why;
  std::string name;
  std::string shown;
};

// Valid characters outside the replaced classes must come through byte for byte, the empty string
// included. The row of neighbours checks code points right next to the replaced ones, so a range
// that is too wide would show here.
const Case kCases[] = {
    {"a plain name", "Messung 1.csv", "Messung 1.csv"},
    {"markup is no control", "<h1>Monitor", "<h1>Monitor"},
    {"umlauts and other letters", "Größe ½ – Ωμ 測定 😀.csv", "Größe ½ – Ωμ 測定 😀.csv"},
    {"empty", "", ""},
    {"C0 controls", "a\x1b[31mb\ac\td\ne\rf",
     "a" + R + "[31mb" + R + "c" + R + "d" + R + "e" + R + "f"},
    {"NUL", std::string("a\0b", 3), "a" + R + "b"},
    {"DEL", "a\x7F", "a" + R},
    {"C1 controls U+0080 and U+009F", "a\xC2\x80z\xC2\x9F", "a" + R + "z" + R},
    {"no-break space after the C1 controls", "a\u00A0", "a\u00A0"},
    {"right-to-left override", "Bild\u202Egnp.csv", "Bild" + R + "gnp.csv"},
    {"embeddings, overrides and their end", "\u202A\u202B\u202C\u202D\u202E", R + R + R + R + R},
    {"left-to-right and right-to-left marks", "a\u200E\u200Fz", "a" + R + R + "z"},
    {"isolates and their end", "\u2066\u2067\u2068\u2069", R + R + R + R},
    {"Arabic letter mark", "x\u061Cy", "x" + R + "y"},
    {"line and paragraph separators", "a\u2028z\u2029", "a" + R + "z" + R},
    {"neighbours of those stay", "\u061B\u200D\u202F\u2065\u206A",
     "\u061B\u200D\u202F\u2065\u206A"},
    // Invalid UTF-8: each maximal part that could begin a character is one U+FFFD.
    {"Latin-1 bytes", "Gr\xF6\xDFz", "Gr" + R + R + "z"},
    {"lone continuation byte", "a\x80z", "a" + R + "z"},
    {"cut-off sequence at the end", "a\xE2\x80", "a" + R},
    {"cut-off sequence before ASCII", "\xF0\x9F\x98z", R + "z"},
    {"overlong slash", "\xC0\xAF", R + R},
    {"overlong three-byte form", "\xE0\x80\xAF", R + R + R},
    {"surrogate", "\xED\xA0\x80", R + R + R},
    {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
    {"largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"bytes F5 to FF", "\xF5\xFF", R + R},
};

// EXPECT_EQ does not stop the test, so every row is checked even after a mismatch.
TEST(ShownNameTest, ReplacesWhatChangesTheReading) {
  for (const Case& c : kCases) EXPECT_EQ(ShownName(c.name), c.shown) << c.why;
}

}  // namespace
}  // namespace tarvik
