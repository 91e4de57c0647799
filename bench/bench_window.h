#pragma once
// The program's window on a device layer like the program's own (system clock, host
// I²C bus), for the widget benchmarks.
#include <QStringList>

#include "device/device_layer.h"
#include "ui/main_window.h"

namespace tarvik {

struct BenchWindow {
  DeviceLayer devices{SystemTime(), MakeHostI2cBus()};
  TForm1 form{devices, QStringList{}};
};

}  // namespace tarvik
