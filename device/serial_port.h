#pragma once
// The one serial port of the program, over the POSIX terminal interface. Hardware
// faults are never errors here: they show as a 0 handle or a -1 byte.
#include <cstdint>
#include <string>

#include "device/clock.h"

namespace tarvik {

// The board needs this long to react to a command; the host waits it before reading.
inline constexpr int kAnswerDelayMs = 5;
// The longest wait for one answer byte after that.
inline constexpr int kAnswerTimeoutMs = 500;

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
  // Why the last Open failed (an errno value: EACCES, EBUSY, ...); 0 after a success.
  int OpenError() const { return openError_; }
  // The device file a port name stands for.
  std::string PathOf(const std::string& name) const { return devDir_ + "/" + name; }
  // Safe when nothing (or a failed handle) is stored.
  void Close();
  // A port is open and its line parameters were set.
  bool IsConfigured() const { return configured_ != 0; }

  void FlushInput();
  void FlushOutput();
  void SetDtr(bool on);
  void SetRts(bool on);
  void SendByte(uint8_t byte);
  // Waits 5 ms, then at most `timeoutMs` (500 ms) for one byte; 0..255, or -1 when none
  // came.
  int ReceiveByte(int timeoutMs = kAnswerTimeoutMs);

 private:
  void SetModemLine(int line, bool on);

  Clock& clock_;
  std::string devDir_;
  int handle_ = 0;
  int configured_ = 0;
  int openError_ = 0;
};

}  // namespace tarvik
