/*
 * Picks the addresses and ports the class view listens on, and builds the address shown to pupils.
 */
#include "classview/addresses.h"

namespace tarvik {

std::vector<std::string> ClassAddresses(const std::vector<HostAddress>& addresses) {
  std::vector<std::string> reachable;
  std::vector<std::string> loopback;
  for (const HostAddress& address : addresses) {
    if (!address.up) continue;
    (address.loopback ? loopback : reachable).push_back(address.ip);
  }
  // Loopback addresses are used only when no up, non-loopback address exists.
  return reachable.empty() ? loopback : reachable;
}

std::vector<int> PortsToTry(int configuredPort) {
  // Out-of-range values such as 0 or 70000 fall back to 8080 through 8179.
  if (configuredPort >= 1 && configuredPort <= 65535) return {configuredPort};
  std::vector<int> ports;
  for (int i = 0; i < kClassPortsTried; ++i) ports.push_back(kFirstClassPort + i);
  return ports;
}

std::string ClassUrl(const std::string& ip, int port, const std::string& key) {
  return "http://" + ip + ":" + std::to_string(port) + "/" + key + "/";
}

}  // namespace tarvik
