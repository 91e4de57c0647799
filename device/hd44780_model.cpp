#include "device/hd44780_model.h"

namespace tarvik {

Hd44780::Hd44780(Start start) {
  ddram_.fill(' ');
  if (start == Start::kFourBitRunning) {
    eightBit_ = false;
    twoLines_ = true;
    displayOn_ = true;
  }
}

void Hd44780::Pins(bool rs, bool rw, bool enable, uint8_t dataHigh) {
  const bool falling = enable_ && !enable;
  enable_ = enable;
  if (enable) {  // the lines are sampled while E is high
    latchedRs_ = rs;
    latchedRw_ = rw;
    latchedData_ = dataHigh & 0xF0;
    return;
  }
  if (!falling || latchedRw_) return;  // reads of the controller are not modelled
  if (eightBit_) {
    Execute(latchedRs_, latchedData_);  // D3..D0 are not wired: they read 0
  } else if (pendingHigh_ < 0) {
    pendingHigh_ = latchedData_;
  } else {
    const uint8_t byte = static_cast<uint8_t>(pendingHigh_ | latchedData_ >> 4);
    pendingHigh_ = -1;
    Execute(latchedRs_, byte);
  }
}

void Hd44780::Execute(bool rs, uint8_t byte) {
  if (rs)
    Data(byte);
  else
    Command(byte);
}

void Hd44780::Command(uint8_t c) {
  if (c & 0x80) {  // set DDRAM address
    address_ = c & 0x7F;
    cgram_ = false;
  } else if (c & 0x40) {  // set CGRAM address
    cgram_ = true;
  } else if (c & 0x20) {  // function set: interface width, lines
    eightBit_ = c & 0x10;
    twoLines_ = c & 0x08;
    pendingHigh_ = -1;
  } else if (c & 0x10) {
    // cursor or display shift: the program never sends it
  } else if (c & 0x08) {  // display on/off control
    displayOn_ = c & 0x04;
    cursorShown_ = c & 0x02;
  } else if (c & 0x04) {  // entry mode
    increment_ = c & 0x02;
  } else if (c & 0x02) {  // return home
    address_ = 0;
    cgram_ = false;
  } else if (c & 0x01) {  // clear display
    ddram_.fill(' ');
    address_ = 0;
    cgram_ = false;
    increment_ = true;
  }
}

// Display memory: one line of 80 cells, or two lines of 40 at 0x00 and 0x40. Other
// addresses hold nothing (-1).
int Hd44780::Index(uint8_t address) const {
  if (!twoLines_) return address < 80 ? address : -1;
  const int offset = address & 0x3F;
  if (offset >= 40) return -1;
  return (address & 0x40 ? 40 : 0) + offset;
}

void Hd44780::Advance() {
  if (!twoLines_) {
    address_ = static_cast<uint8_t>(increment_ ? (address_ + 1) % 80 : (address_ + 79) % 80);
    return;
  }
  // In two-line mode the address runs from the end of one line to the start of the other.
  const int index = (Index(address_) + (increment_ ? 1 : 79)) % 80;
  address_ = static_cast<uint8_t>(index < 40 ? index : 0x40 + index - 40);
}

void Hd44780::Data(uint8_t byte) {
  if (cgram_) return;
  const int index = Index(address_);
  if (index < 0) return;
  ddram_[index] = byte;
  Advance();
}

std::string Hd44780::Row(int row) const {
  std::string text(kColumns, ' ');
  const bool lit = displayOn_ && (twoLines_ || row % 2 == 0);
  if (!lit) return text;
  for (int column = 0; column < kColumns; ++column)
    text[column] = static_cast<char>(ddram_[Index(kRowStart[row] + column)]);
  return text;
}

void LcdBackpack::OnLatch(uint8_t latch) {
  lcd.Pins(latch & 0x01, latch & 0x02, latch & 0x04, latch & 0xF0);
}

}  // namespace tarvik
