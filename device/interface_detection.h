#pragma once
// The kinds of interface board the identification questions can tell apart.
#include <string_view>

namespace tarvik {

enum class HardwareKind {
  kSimulation,
  kArduinoScript,
  kDigiSparkScript,
  kQuelor,
  kCControl,
  kNorvex
};

// The text shown to the user for a kind ("Arduino mit Norvex-Script", ...).
std::string_view HardwareKindText(HardwareKind kind);

// Identification commands: 13 asks a board running a script for its kind number, 1 asks
// the older interfaces.
inline constexpr unsigned char kIdentifyCommand = 13;
inline constexpr unsigned char kIdentifyOlderCommand = 1;

}  // namespace tarvik
