#include "device/connection.h"

namespace tarvik {
namespace {

int OpenWith(DeviceLayer& devices, const std::string& port, LineSettings lines) {
  if (lines == LineSettings::kOlderInterface) return devices.OpenPort(port, 19200, 8, 2);
  return devices.OpenPortWithSettings(port);
}

// A Pi Pico answers only after being opened again at 9600 baud with DTR on.
bool WakePiPico(DeviceLayer& devices, const std::string& port, int& handle) {
  handle = devices.OpenPort(port, 9600, 8, 1);
  devices.SetPortDtr(true);
  devices.ReadDigital();
  return devices.IsConnected();
}

}  // namespace

ConnectionResult ConnectBoard(DeviceLayer& devices, const std::string& port, LineSettings lines) {
  ConnectionResult result{false, " Keine Verbindung."};
  int handle = OpenWith(devices, port, lines);
  devices.FlushPortInput();
  devices.ReadDigital();  // sets the connected flag when the board answers
  result.connected = devices.IsConnected();
  if (handle > 0 && result.connected)
    result.status = " Hardware an " + port + " verhält sich wie ein " + devices.DetectInterface();
  if (!result.connected) {
    result.connected = WakePiPico(devices, port, handle);
    if (handle > 0 && result.connected)
      result.status = " Hardware an " + port + " verhält sich wie ein Pi Pico RP2040 als Norvex!";
  }
  if (handle > 0 && !result.connected)
    result.status = " Hardware an " + port + " nicht erkannt, nur Simulationswerte.";
  if (!result.connected) devices.ClosePort();
  return result;
}

ConnectionResult DisconnectBoard(DeviceLayer& devices) {
  devices.ClosePort();
  return {devices.IsConnected(), " Verbindung getrennt, Simulation aktiv."};
}

}  // namespace tarvik
