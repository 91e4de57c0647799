#include "device/serial_line.h"

namespace tarvik {
namespace {

struct BaudRate {
  int baud;
  speed_t speed;
};
constexpr BaudRate kBaudRates[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},      {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},    {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},  {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}};

// Any rate the table does not know falls back to 9600 baud.
speed_t SpeedOf(int baud) {
  for (const BaudRate& rate : kBaudRates)
    if (rate.baud == baud) return rate.speed;
  return B9600;
}

// 5, 6 and 7 data bits are taken as asked; anything else means 8.
tcflag_t CharacterSizeOf(int dataBits) {
  switch (dataBits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

}  // namespace

// Raw bytes, no parity, no flow control, receiver on, modem lines ignored. HUPCL is
// cleared so that closing the port leaves DTR raised: an Arduino Uno resets on every
// rising DTR edge, and with DTR dropped at each close every reopen would reset it and
// keep its bootloader silent for longer than an answer is awaited.
termios SerialLineSettings(termios t, int baud, int dataBits, int stopBits) {
  cfmakeraw(&t);
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
  t.c_cflag |= CREAD | CLOCAL | CharacterSizeOf(dataBits) | (stopBits == 2 ? CSTOPB : 0);
  // Reads never block: the wait for an answer is done with poll().
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, SpeedOf(baud));
  cfsetospeed(&t, SpeedOf(baud));
  return t;
}

}  // namespace tarvik
