#pragma once
// The class view's address as a QR code, as a square of modules for any painter.
#include <string>
#include <vector>

namespace tarvik {

struct QrCode {
  int size = 0;            // modules per side, without the quiet zone
  std::vector<bool> dark;  // row by row, size × size
  bool Dark(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)]; }
};

// `text` in the smallest code with medium error correction (readable with 15 % of it
// hidden, a projector's glare or a finger); empty (size 0) if it does not fit.
QrCode EncodeQr(const std::string& text);

}  // namespace tarvik
