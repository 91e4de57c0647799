#pragma once
// The terminal settings of a serial line as the protocol needs it: raw 8-bit transfer
// (or 5..7 data bits when asked), no parity, no flow control, receiver on, modem lines
// ignored, the given baud rate and stop bits.
#include <termios.h>

namespace tarvik {

// `current` with the line parameters applied. Unknown baud rates give 9600, data bits
// other than 5, 6, 7 give 8, stop bits other than 2 give one.
termios SerialLineSettings(termios current, int baud, int dataBits, int stopBits);

}  // namespace tarvik
