#include "classview/qr_code.h"

#include <qrencode.h>

namespace tarvik {

QrCode EncodeQr(const std::string& text) {
  QrCode code;
  QRcode* encoded = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
  if (!encoded) return code;
  code.size = encoded->width;
  code.dark.resize(size_t(code.size) * size_t(code.size));
  // Bit 0 of each byte is the module's colour; the other bits say what it belongs to.
  for (size_t i = 0; i < code.dark.size(); ++i) code.dark[i] = encoded->data[i] & 1;
  QRcode_free(encoded);
  return code;
}

}  // namespace tarvik
