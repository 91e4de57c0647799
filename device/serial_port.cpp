#include "device/serial_port.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "device/serial_line.h"

namespace tarvik {
namespace {

// Opens without waiting for a carrier (the modem lines are ignored), then switches the
// descriptor back to blocking writes. Descriptor 0 is moved away, because 0 means "no
// port" to the callers.
int OpenDevice(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd == 0) {
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
    ::close(fd);
    fd = moved;
  }
  if (fd < 0) return 0;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool ApplyLineSettings(int fd, int baud, int dataBits, int stopBits) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  const termios wanted = SerialLineSettings(t, baud, dataBits, stopBits);
  return tcsetattr(fd, TCSAFLUSH, &wanted) == 0;
}

}  // namespace

SerialPort::SerialPort(Clock& clock, std::string devDir)
    : clock_(clock), devDir_(std::move(devDir)) {}

SerialPort::~SerialPort() {
  Close();
}

int SerialPort::Open(const std::string& name, int baud, int dataBits, int stopBits) {
  Close();
  handle_ = OpenDevice(PathOf(name));
  openError_ = handle_ == 0 ? errno : 0;
  if (handle_ == 0) return 0;
  // A device that takes no line settings (not a terminal) cannot carry the protocol.
  if (!ApplyLineSettings(handle_, baud, dataBits, stopBits)) {
    openError_ = errno;
    Close();
    return 0;
  }
  configured_ = handle_;
  tcflush(handle_, TCIOFLUSH);
  return handle_;
}

void SerialPort::Close() {
  if (handle_ > 0) ::close(handle_);
  handle_ = configured_ = 0;
}

void SerialPort::FlushInput() {
  if (IsConfigured()) tcflush(configured_, TCIFLUSH);
}

void SerialPort::FlushOutput() {
  if (IsConfigured()) tcflush(configured_, TCOFLUSH);
}

// A port without modem lines (a pseudo-terminal, some adapters) refuses these; like
// every hardware fault that is not an error.
void SerialPort::SetDtr(bool on) {
  SetModemLine(TIOCM_DTR, on);
}

void SerialPort::SetRts(bool on) {
  SetModemLine(TIOCM_RTS, on);
}

void SerialPort::SetModemLine(int line, bool on) {
  if (IsConfigured()) ioctl(configured_, on ? TIOCMBIS : TIOCMBIC, &line);
}

void SerialPort::SendByte(uint8_t byte) {
  if (!IsConfigured()) return;
  while (::write(configured_, &byte, 1) < 0 && errno == EINTR) {
  }
}

// The deadline runs on the clock seam, so a board that stays silent costs a test no
// real time.
int SerialPort::ReceiveByte(int timeoutMs) {
  clock_.SleepMs(kAnswerDelayMs);
  if (!IsConfigured()) return -1;
  const uint64_t deadline = clock_.MonotonicMs() + timeoutMs;
  for (uint64_t now = clock_.MonotonicMs(); now < deadline; now = clock_.MonotonicMs()) {
    if (!clock_.WaitForInput(configured_, static_cast<int>(deadline - now))) return -1;
    uint8_t byte = 0;
    const ssize_t got = ::read(configured_, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return -1;  // hang-up or end of file: the board is gone, no use waiting
  }
  return -1;
}

}  // namespace tarvik
