#include "device/serial_port.h"

// Until the terminal interface is wired in, the port behaves as if none were
// configured: opening fails and nothing is ever received.
namespace tarvik {

SerialPort::SerialPort(Clock& clock, std::string devDir)
    : clock_(clock), devDir_(std::move(devDir)) {}
SerialPort::~SerialPort() {
  Close();
}
int SerialPort::Open(const std::string&, int, int, int) {
  Close();
  return 0;
}
void SerialPort::Close() {
  handle_ = configured_ = 0;
}
void SerialPort::FlushInput() {}
void SerialPort::FlushOutput() {}
void SerialPort::SetDtr(bool) {}
void SerialPort::SetRts(bool) {}
void SerialPort::SendByte(uint8_t) {}
int SerialPort::ReceiveByte() {
  return -1;
}

}  // namespace tarvik
