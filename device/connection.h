#pragma once
// Connecting to and disconnecting from a serial interface board: the procedures
// behind the I/O tab's "Seriell verbinden" and "Seriell trennen". They work on the
// device layer and report what the window shows; the window only shows it.
#include <string>

#include "device/device_layer.h"

namespace tarvik {

// The line settings to try first: those of the settings file, or those of the older
// school interfaces (19200 baud, 8 data bits, no parity, 2 stop bits).
enum class LineSettings { kFromSettingsFile, kOlderInterface };

struct ConnectionResult {
  bool connected = false;
  // The status-bar text, beginning with one blank.
  std::string status;
};

// Opens `port`, discards stale input and asks for the digital inputs; a board that
// answers is identified. When none answers, the port is opened once more at 9600 baud
// with DTR on, the way a Raspberry Pi Pico wants to be woken. A port on which nothing
// answered is closed again.
ConnectionResult ConnectBoard(DeviceLayer& devices, const std::string& port, LineSettings lines);

// Closes the port at once: from now on the values come from the fallback sources.
ConnectionResult DisconnectBoard(DeviceLayer& devices);

}  // namespace tarvik
