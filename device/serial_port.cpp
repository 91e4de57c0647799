#include "device/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "device/serial_line.h"

namespace tarvik {
namespace {

constexpr int kAnswerDelayMs = 5;      // the board needs this long to react
constexpr int kAnswerTimeoutMs = 500;  // longest wait for one answer byte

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
  handle_ = OpenDevice(devDir_ + "/" + name);
  if (handle_ == 0) return 0;
  // A device that takes no line settings (not a terminal) cannot carry the protocol.
  if (!ApplyLineSettings(handle_, baud, dataBits, stopBits)) {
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

int SerialPort::ReceiveByte() {
  clock_.SleepMs(kAnswerDelayMs);
  if (!IsConfigured()) return -1;
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return -1;
    pollfd wait{configured_, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return -1;
    uint8_t byte = 0;
    const ssize_t got = ::read(configured_, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return -1;  // hang-up or end of file: the board is gone, no use waiting
  }
}

}  // namespace tarvik
