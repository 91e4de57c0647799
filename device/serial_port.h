#pragma once
// The one serial port of the program, over the POSIX terminal interface. Hardware
// faults are never errors here: they show as a 0 handle or a -1 byte.
#include <cstdint>
#include <string>

#include "device/clock.h"

namespace tarvik {

class SerialPort {
 public:
  // `devDir` is where port names are looked up ("/dev" in the program).
  explicit SerialPort(Clock& clock, std::string devDir = "/dev");
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Closes any open port, then opens devDir/name raw with the given line parameters.
  // Returns the handle (>= 1) or 0 when opening failed.
  int Open(const std::string& name, int baud, int dataBits, int stopBits);
  // Safe when nothing (or a failed handle) is stored.
  void Close();
  // A port is open and its line parameters were set.
  bool IsConfigured() const { return configured_ != 0; }

  void FlushInput();
  void FlushOutput();
  void SetDtr(bool on);
  void SetRts(bool on);
  void SendByte(uint8_t byte);
  // Waits 5 ms, then at most 500 ms in all for one byte; 0..255, or -1 when none came.
  int ReceiveByte();

 private:
  void SetModemLine(int line, bool on);

  Clock& clock_;
  std::string devDir_;
  int handle_ = 0;
  int configured_ = 0;
};

}  // namespace tarvik
