// DeviceLayer::DetectInterface: asks the connected board what it is. Boards running a
// script answer command 13 with their kind number; the older interfaces ignore 13 and
// answer command 1 instead. Some of them use their own analog command bytes, which
// then replace adc1/adc2 for the rest of the run (never in the settings file).
#include "device/interface_detection.h"

#include <optional>

#include "device/device_layer.h"

namespace tarvik {
namespace {

constexpr std::string_view kKindTexts[] = {"Simulation",
                                           "Arduino mit Norvex-Script",
                                           "DigiSpark mit Norvex-Script",
                                           "Quelor-Interface",
                                           "C-Control",
                                           "Norvex"};

constexpr int kFirmwareKindNumber = 3;  // the board program this program uploads
constexpr int kListingKindNumber = 2;   // the sketches shown on the start page

struct AnalogCommands {
  uint8_t adc1;
  uint8_t adc2;
};

// Answers to command 1 and the interfaces they identify.
struct OlderInterface {
  int firstAnswer;
  int lastAnswer;
  HardwareKind kind;
  std::optional<AnalogCommands> analogCommands;
};
constexpr OlderInterface kOlderInterfaces[] = {
    {10, 10, HardwareKind::kQuelor, AnalogCommands{48, 49}},
    {20, 20, HardwareKind::kCControl, std::nullopt},
    {200, 209, HardwareKind::kNorvex, AnalogCommands{60, 58}},
};

}  // namespace

std::string_view HardwareKindText(HardwareKind kind) {
  return kKindTexts[static_cast<int>(kind)];
}

std::string DeviceLayer::DetectInterface() {
  return std::string(HardwareKindText(DetectHardwareKind()));
}

HardwareKind DeviceLayer::DetectHardwareKind() {
  // The board must still answer a digital read (a failed one closes the port).
  if (!connected_ || ReadDigital() < 0) return HardwareKind::kSimulation;

  serial_.SendByte(kIdentifyCommand);
  const int kindNumber = serial_.ReceiveByte();
  if (kindNumber == kFirmwareKindNumber) return HardwareKind::kArduinoScript;
  const HardwareKind script = kindNumber == kListingKindNumber ? HardwareKind::kDigiSparkScript
                                                               : HardwareKind::kArduinoScript;

  // Silence or an unknown answer here leaves the port open: only the reads of the
  // measuring operations treat a missing answer as a lost board.
  serial_.SendByte(kIdentifyOlderCommand);
  const int answer = serial_.ReceiveByte();
  for (const OlderInterface& older : kOlderInterfaces) {
    if (answer < older.firstAnswer || answer > older.lastAnswer) continue;
    if (older.analogCommands) {
      settings_.adc1 = older.analogCommands->adc1;
      settings_.adc2 = older.analogCommands->adc2;
    }
    return older.kind;
  }
  return script;
}

}  // namespace tarvik
