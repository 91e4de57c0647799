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
  // Why the port could not be opened (an errno value), 0 when it opened.
  int openError = 0;
};

// What the connect procedure needs from the window while it waits for a board that
// does not answer at once.
class ConnectProgress {
 public:
  virtual ~ConnectProgress() = default;
  // Shows what is being waited for (a status-bar text, beginning with one blank).
  virtual void ShowWaiting(const std::string& status) = 0;
  // Lets the window process pending events and repaint between two questions.
  virtual void Update() = 0;
};

// How long after the first open a silent port is still asked: an Arduino Uno is reset
// by that open, and its bootloader keeps it silent for up to about 1.5 s.
inline constexpr int kBoardWakeUpMs = 2000;
// How long each of those further questions waits for its answer. A board that is awake
// answers within a few milliseconds; short questions catch it soon after it wakes and
// let the window repaint in between.
inline constexpr int kWakeUpQuestionMs = 100;

// Opens `port`, discards stale input and asks for the digital inputs; a board that
// answers is identified. When none answers, the port is opened once more at 9600 baud
// with DTR on, the way a Raspberry Pi Pico wants to be woken, and then asked again until
// kBoardWakeUpMs after the first open; a board answering late is identified as well. A
// board that falls silent during identification counts as not recognised. A port on
// which nothing answered is closed again.
ConnectionResult ConnectBoard(DeviceLayer& devices, const std::string& port, LineSettings lines,
                              ConnectProgress& progress);

// Closes the port at once: from now on the values come from the fallback sources.
ConnectionResult DisconnectBoard(DeviceLayer& devices);

}  // namespace tarvik
