#include "device/connection.h"

namespace tarvik {
namespace {

// One click on "Seriell verbinden", from the first open to the decision.
class Attempt {
 public:
  Attempt(DeviceLayer& devices, const std::string& port, ConnectProgress& progress)
      : devices_(devices), port_(port), progress_(progress) {}

  ConnectionResult Run(LineSettings lines) {
    Open(lines);
    firstOpen_ = devices_.clock().MonotonicMs();
    devices_.FlushPortInput();
    if (Answers()) return Identified();
    // A Pi Pico answers only after being opened again at 9600 baud with DTR on.
    Wait();
    devices_.OpenPort(port_, 9600, 8, 1);
    devices_.SetPortDtr(true);
    if (Answers()) return {true, Hardware("verhält sich wie ein Pi Pico RP2040 als Norvex!")};
    // An Uno reset by the first open answers once its bootloader has handed over.
    while (devices_.PortOpen() && devices_.clock().MonotonicMs() - firstOpen_ < kBoardWakeUpMs) {
      Wait();
      if (Answers(kWakeUpQuestionMs)) return Identified();
    }
    return NotConnected();
  }

 private:
  void Open(LineSettings lines) {
    if (lines == LineSettings::kOlderInterface)
      devices_.OpenPort(port_, 19200, 8, 2);
    else
      devices_.OpenPortWithSettings(port_);
  }

  bool Answers(int timeoutMs = kAnswerTimeoutMs) { return devices_.ProbeBoard(timeoutMs) >= 0; }

  // The window repaints, and shows why it is waiting, between two questions.
  void Wait() {
    if (!devices_.PortOpen()) return;
    progress_.ShowWaiting(" Warte auf die Hardware an " + port_ + " …");
    progress_.Update();
  }

  // The board answered; identification asks it again, and one that falls silent then
  // has lost the connection (the device layer has closed the port).
  ConnectionResult Identified() {
    const std::string kind = devices_.DetectInterface();
    if (devices_.IsConnected()) return {true, Hardware("verhält sich wie ein " + kind)};
    devices_.ClosePort();
    return {false, Hardware("nicht erkannt, nur Simulationswerte.")};
  }

  // Nothing answered: the last open decides between the two texts.
  ConnectionResult NotConnected() {
    ConnectionResult result{false, " Keine Verbindung.", devices_.PortOpenError()};
    if (devices_.PortOpen()) result.status = Hardware("nicht erkannt, nur Simulationswerte.");
    devices_.ClosePort();
    return result;
  }

  std::string Hardware(const std::string& what) const {
    return " Hardware an " + port_ + " " + what;
  }

  DeviceLayer& devices_;
  const std::string& port_;
  ConnectProgress& progress_;
  uint64_t firstOpen_ = 0;
};

}  // namespace

ConnectionResult ConnectBoard(DeviceLayer& devices, const std::string& port, LineSettings lines,
                              ConnectProgress& progress) {
  return Attempt(devices, port, progress).Run(lines);
}

ConnectionResult DisconnectBoard(DeviceLayer& devices) {
  devices.ClosePort();
  return {devices.IsConnected(), " Verbindung getrennt, Simulation aktiv."};
}

}  // namespace tarvik
