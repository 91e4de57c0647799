#pragma once
// Lists the machine's serial ports for the I/O panel, scanning sysfs afresh each call.
#include <string>
#include <vector>

namespace tarvik {

// Comma-separated names of the terminals under `ttyClassDir` that belong to a device
// with a driver; "serial8250" ports only when `devDir`/<name> opens and the driver
// reports a UART; rfcomm links added at the end. Names with a comma, blank or double
// quote are enclosed in double quotes.
std::string ListSerialPorts(const std::string& ttyClassDir = "/sys/class/tty",
                            const std::string& devDir = "/dev");

// Splits the text of ListSerialPorts back into names, removing the quotes.
std::vector<std::string> SplitPortList(const std::string& text);

}  // namespace tarvik
