#pragma once
// Where the class view listens: the machine's addresses in the local network, and the
// first free port from 8080 on unless the settings file names one.
#include <string>
#include <vector>

namespace tarvik {

struct HostAddress {
  std::string ip;  // IPv4, dotted
  bool loopback = false;
  bool up = true;
};

// The IPv4 addresses pupils can reach: those of running interfaces except loopback;
// loopback only when there is nothing else (a machine without a network still shows
// the page on itself).
std::vector<std::string> ClassAddresses(const std::vector<HostAddress>& addresses);

inline constexpr int kFirstClassPort = 8080;
inline constexpr int kClassPortsTried = 100;

// The ports to try in order: the one from the settings when it is a valid port (1–65535),
// else 8080, 8081, … (kClassPortsTried of them).
std::vector<int> PortsToTry(int configuredPort);

// The address in the QR code and the dialog.
std::string ClassUrl(const std::string& ip, int port, const std::string& key);

}  // namespace tarvik
