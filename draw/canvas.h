#pragma once
// A small drawing surface for the self-drawn controls. The drawing algorithms speak
// only to this interface, so tests can record the calls and check the geometry
// exactly while the program draws with Qt.
#include <cstdint>
#include <string>

namespace tarvik {

// The toolkit's 32-bit colour: RGB with red in the lowest byte, or with the top bit
// set a colour of the desktop theme by its index in the low byte.
using Colour = uint32_t;
inline constexpr Colour kThemeColourFlag = 0x80000000u;
inline constexpr Colour ThemeColour(int index) {
  return kThemeColourFlag | uint32_t(index);
}
inline constexpr Colour RgbColour(int r, int g, int b) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}
inline constexpr Colour kWindowBackground = ThemeColour(5);
inline constexpr Colour kMenuText = ThemeColour(7);
inline constexpr Colour kWindowText = ThemeColour(8);
inline constexpr Colour kHighlight = ThemeColour(13);
inline constexpr Colour kGreyText = ThemeColour(17);
inline constexpr Colour kActiveCaptionGradient = ThemeColour(27);
inline constexpr Colour kPureRed = RgbColour(255, 0, 0);

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetPenColour(Colour colour) = 0;
  virtual void SetBrushColour(Colour colour) = 0;
  virtual void SetFontColour(Colour colour) = 0;
  virtual void SetFontSize(int size) = 0;
  // Filled with the brush, outlined with the pen; corners (x1, y1) and (x2, y2).
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // UTF-8 text with its top-left corner at (x, y), on a field of the brush colour.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
};

}  // namespace tarvik
