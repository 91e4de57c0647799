// An emulated Arduino Uno R3 for tests: an ATmega328P at 16 MHz in real time, its UART
// on a pseudo-terminal, with the board's auto-reset and a line protocol on stdin.
//
//   uno_emulator [--boot bootloader.hex] [--app program.hex]
//
// First line on stdout: "pty <slave path>". Then one answer line per command:
//   adc <channel> <millivolts>   set an analog input                -> "ok"
//   in <pin> <0|1|z>             drive an input pin (z: left open)   -> "ok"
//   pin <pin>                    level of a pin (0 or 1)             -> "0" / "1"
//   pwm                          pulse-width duty on pin 10 (0..255) -> "<duty>"
//   resets                       resets caused by the serial line    -> "<count>"
//   time                         emulated milliseconds since power-on -> "<ms>"
//   reset                        a DTR pulse (see below)             -> "ok"
//   quit
// Pins are the Uno's numbers: 0..7 on port D, 8..13 on port B, 14..19 (A0..A5) on C.
//
// Auto-reset: opening the port raises DTR, which resets the board, unless DTR stayed
// raised because the port was last closed without HUPCL. A pty has no modem lines, so
// the open is seen as the slave side coming up, and HUPCL is read from its settings.
// An uploader's own DTR pulse cannot travel over a pty either: a test that needs it
// sends "reset" instead. A pty has no baud rate either: bytes are dropped while the host's speed
// differs from the AVR's, so a wrong baud rate is silent as on a real board.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "avr_adc.h"
#include "avr_ioport.h"
#include "avr_uart.h"
#include "sim_avr.h"
#include "sim_hex.h"

namespace {

constexpr uint32_t kFrequency = 16000000;
constexpr uint32_t kBootSection = 0x7C00;  // bytes; optiboot built for a 1 KiB boot section
constexpr uint16_t kMcusr = 0x54;
constexpr uint8_t kExtrf = 1 << 1;
constexpr uint16_t kUcsr0a = 0xC0, kUbrr0l = 0xC4, kUbrr0h = 0xC5;
constexpr uint16_t kTccr1a = 0x80, kOcr1bl = 0x8A, kPortb = 0x25;
constexpr uint32_t kCyclesPerSlice = kFrequency / 1000;  // 1 ms of emulated time

struct Pin {
  char port;
  int bit;
};

Pin UnoPin(int pin) {
  if (pin < 8) return {'D', pin};
  if (pin < 14) return {'B', pin - 8};
  return {'C', pin - 14};
}

double HostBaud(speed_t speed) {
  static const std::map<speed_t, double> rates = {
      {B1200, 1200},     {B2400, 2400},     {B4800, 4800},     {B9600, 9600},
      {B19200, 19200},   {B38400, 38400},   {B57600, 57600},   {B115200, 115200},
      {B230400, 230400}, {B460800, 460800}, {B500000, 500000}, {B1000000, 1000000}};
  auto it = rates.find(speed);
  return it == rates.end() ? 0 : it->second;
}

class Emulator {
 public:
  Emulator() : avr_(avr_make_mcu_by_name("atmega328p")) {
    avr_init(avr_);
    avr_->frequency = kFrequency;
    avr_->vcc = avr_->avcc = avr_->aref = 5000;
    avr_->log = LOG_NONE;
    avr_->sleep = [](avr_t*, avr_cycle_count_t) {};  // the main loop keeps real time
    uint32_t flags = 0;
    avr_ioctl(avr_, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
    flags &= ~AVR_UART_FLAG_POLL_SLEEP & ~AVR_UART_FLAG_STDIO;
    avr_ioctl(avr_, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
                            &Emulator::OnUartOutput, this);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON),
                            &Emulator::OnXon, this);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF),
                            &Emulator::OnXoff, this);
  }

  bool Load(const char* path) {
    ihex_chunk_p chunks = nullptr;
    int count = read_ihex_chunks(path, &chunks);
    if (count <= 0) return false;
    for (int i = 0; i < count; ++i)
      if (chunks[i].baseaddr + chunks[i].size <= avr_->flashend + 1)
        std::memcpy(avr_->flash + chunks[i].baseaddr, chunks[i].data, chunks[i].size);
    free_ihex_chunks(chunks);
    return true;
  }
  void UseBootloader() { avr_->reset_pc = kBootSection; }
  void PowerOn() {
    avr_->codeend = avr_->flashend;
    Reset(false);
  }

  bool OpenPty() {
    int slave = -1;
    char name[128];
    if (openpty(&master_, &slave, name, nullptr, nullptr) < 0) return false;
    fcntl(master_, F_SETFL, O_NONBLOCK);
    close(slave);  // the host is the only user of the slave side
    std::cout << "pty " << name << std::endl;
    return true;
  }

  void Run() {
    auto start = std::chrono::steady_clock::now();
    fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK);
    std::thread reader(&Emulator::ReadHost, this);
    while (!quit_) {
      avr_cycle_count_t target = avr_->cycle + kCyclesPerSlice;
      while (avr_->cycle < target) {
        int state = avr_run(avr_);
        if (state == cpu_Done || state == cpu_Crashed) Reset(false);
      }
      auto due = start + std::chrono::microseconds(avr_->cycle * 1000000 / kFrequency);
      std::this_thread::sleep_until(due);
      RefreshInputs();
      UpdateAvrBaud();
      WatchLine();
      FeedUart();
      ReadCommands();
    }
    reader.join();
  }

 private:
  // ---- reset ------------------------------------------------------------------------
  void Reset(bool external) {
    avr_reset(avr_);
    // simavr sets no reset cause; the bootloader runs only after an external reset.
    if (external) avr_->data[kMcusr] |= kExtrf;
  }

  // ---- serial line ------------------------------------------------------------------
  // The slave side is open while the master sees no hang-up.
  void WatchLine() {
    pollfd p{master_, 0, 0};
    poll(&p, 1, 0);
    bool open = !(p.revents & POLLHUP);
    if (open && !hostOpen_ && !dtrHeld_) {
      ++resets_;
      Reset(true);
    }
    termios t{};
    if (open && tcgetattr(master_, &t) == 0) dtrHeld_ = !(t.c_cflag & HUPCL);
    hostOpen_ = open;
  }

  void UpdateAvrBaud() {
    uint16_t ubrr = avr_->data[kUbrr0l] | (avr_->data[kUbrr0h] & 0x0F) << 8;
    double divisor = (avr_->data[kUcsr0a] & 0x02) ? 8.0 : 16.0;
    avrBaud_ = kFrequency / (divisor * (ubrr + 1));
  }

  bool BaudMatches() const {
    double host = hostBaud_;
    return host > 0 && std::fabs(avrBaud_ - host) / host < 0.03;
  }

  // Its own thread takes the host's bytes the moment they are written, at the speed
  // set when they were written: a port closed and opened again at once (with its
  // queues flushed) must not lose the last bytes of the previous user, which a real
  // port would have drained onto the line before closing.
  void ReadHost() {
    while (!quit_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      if (!(p.revents & POLLIN)) {  // nobody has the port open
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      termios t{};
      if (tcgetattr(master_, &t) == 0) hostBaud_ = HostBaud(cfgetospeed(&t));
      uint8_t buffer[256];
      ssize_t n;
      while ((n = read(master_, buffer, sizeof buffer)) > 0) {
        if (!BaudMatches()) continue;
        std::lock_guard<std::mutex> lock(inputMutex_);
        input_.insert(input_.end(), buffer, buffer + n);
      }
    }
  }

  void FeedUart() {
    avr_irq_t* irq = avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
    std::lock_guard<std::mutex> lock(inputMutex_);
    while (xon_ && !input_.empty()) {
      uint8_t byte = input_.front();
      input_.pop_front();
      avr_raise_irq(irq, byte);
    }
  }

  static void OnUartOutput(avr_irq_t*, uint32_t value, void* param) {
    auto* self = static_cast<Emulator*>(param);
    uint8_t byte = static_cast<uint8_t>(value);
    if (self->hostOpen_ && self->BaudMatches()) (void)!write(self->master_, &byte, 1);
  }
  static void OnXon(avr_irq_t*, uint32_t, void* param) {
    static_cast<Emulator*>(param)->xon_ = true;
  }
  static void OnXoff(avr_irq_t*, uint32_t, void* param) {
    static_cast<Emulator*>(param)->xon_ = false;
  }

  // ---- pins ---------------------------------------------------------------------------
  // simavr leaves an input pin at its last level; here an input follows what drives it:
  // the test's level, else the pull-up (PORT bit 1), else it reads low. The levels go
  // straight into the PIN register, which the core reads for input bits.
  void RefreshInputs() {
    for (char port : {'B', 'C', 'D'}) {
      avr_ioport_state_t s{};
      s.name = port;
      avr_ioctl(avr_, AVR_IOCTL_IOPORT_GETSTATE(port), &s);
      const Drive& d = drives_[port];
      uint8_t level = (d.mask & d.value) | (~d.mask & s.port);
      uint8_t& pin = avr_->data[PinRegister(port)];
      pin = static_cast<uint8_t>((pin & s.ddr) | (level & ~s.ddr));
    }
  }
  static uint16_t PinRegister(char port) { return port == 'B' ? 0x23 : port == 'C' ? 0x26 : 0x29; }

  void SetInput(int pin, const std::string& level) {
    Pin p = UnoPin(pin);
    Drive& d = drives_[p.port];
    uint8_t bit = 1 << p.bit;
    if (level == "z")
      d.mask &= ~bit;
    else
      d.mask |= bit;
    d.value = level == "1" ? (d.value | bit) : (d.value & ~bit);
    RefreshInputs();
  }

  int PinLevel(int pin) {
    Pin p = UnoPin(pin);
    avr_ioport_state_t s{};
    s.name = p.port;
    avr_ioctl(avr_, AVR_IOCTL_IOPORT_GETSTATE(p.port), &s);
    uint8_t bits = (s.ddr >> p.bit) & 1 ? s.port : s.pin;
    return (bits >> p.bit) & 1;
  }

  // Timer 1 drives pin 10 while its compare output B is connected; otherwise the pin
  // is a plain level.
  int PwmDuty() {
    if (avr_->data[kTccr1a] & 0x20) return avr_->data[kOcr1bl];
    return (avr_->data[kPortb] >> 2) & 1 ? 255 : 0;
  }

  // ---- commands -----------------------------------------------------------------------
  void ReadCommands() {
    char buffer[256];
    ssize_t n;
    while ((n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0) commands_.append(buffer, n);
    if (n == 0) quit_ = true;  // the test went away
    size_t end;
    while ((end = commands_.find('\n')) != std::string::npos) {
      std::istringstream line(commands_.substr(0, end));
      commands_.erase(0, end + 1);
      std::cout << Execute(line) << std::endl;
    }
  }

  std::string Execute(std::istringstream& line) {
    std::string command, level;
    int number = 0, millivolts = 0;
    line >> command;
    if (command == "adc" && line >> number >> millivolts) {
      avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_ADC0 + number), millivolts);
      return "ok";
    }
    if (command == "in" && line >> number >> level) {
      SetInput(number, level);
      return "ok";
    }
    if (command == "pin" && line >> number) return std::to_string(PinLevel(number));
    if (command == "pwm") return std::to_string(PwmDuty());
    if (command == "resets") return std::to_string(resets_);
    if (command == "time") return std::to_string(avr_->cycle * 1000 / kFrequency);
    if (command == "reset") {
      ++resets_;
      Reset(true);
      return "ok";
    }
    if (command == "quit") {
      quit_ = true;
      return "bye";
    }
    return "error";
  }

  avr_t* avr_;
  int master_ = -1;
  bool hostOpen_ = false;
  bool dtrHeld_ = false;
  std::atomic<double> hostBaud_ = 0;
  std::atomic<double> avrBaud_ = 0;
  bool xon_ = true;
  std::atomic<bool> quit_ = false;
  int resets_ = 0;
  std::mutex inputMutex_;
  std::deque<uint8_t> input_;  // host bytes on their way to the UART
  struct Drive {
    uint8_t mask = 0, value = 0;  // pins the test drives, and their levels
  };
  std::map<char, Drive> drives_;
  std::string commands_;
};

}  // namespace

int main(int argc, char** argv) {
  Emulator uno;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option != "--boot" && option != "--app") {
      std::cerr << "usage: uno_emulator [--boot bootloader.hex] [--app program.hex]\n";
      return 2;
    }
    if (!uno.Load(argv[i + 1])) {
      std::cerr << "cannot read " << argv[i + 1] << "\n";
      return 1;
    }
    if (option == "--boot") uno.UseBootloader();
  }
  if (!uno.OpenPty()) return 1;
  uno.PowerOn();
  uno.Run();
  return 0;
}
