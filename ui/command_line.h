#pragma once
// The options Tarvik answers on the terminal before it opens its window. Kept in this
// header alone: the program entry and its test share it, and it needs no toolkit.
#include <optional>
#include <string>
#include <string_view>

#include "tarvik_version.h"

namespace tarvik {

inline constexpr std::string_view kHelpText =
    "Aufruf: tarvik [Programmdatei]\n"
    "\n"
    "Tarvik misst, zeichnet auf und schaltet die Ein- und Ausgänge eines\n"
    "Schnittstellen-Boards und führt kleine Steuerprogramme mit deutschen\n"
    "Befehlswörtern aus. Ohne Board arbeitet es mit einer eingebauten Simulation.\n"
    "\n"
    "  Programmdatei  ein gespeichertes Tarvik-Programm (.tvk), das beim Start\n"
    "                 geladen wird\n"
    "  -h, --help     diese Hilfe zeigen und beenden\n"
    "  --version      die Versionsnummer zeigen und beenden\n"
    "\n"
    "Die Einstellungen liest Tarvik beim Start aus der Datei tarvik.ini in dem\n"
    "Verzeichnis, in dem es gestartet wird.\n";

// The text to print and exit with status 0 when an argument asks for the help or the
// version; nothing otherwise, and the first argument is then a program file to load.
inline std::optional<std::string> InformationRequested(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return std::string(kHelpText);
    if (argument == "--version") return std::string("tarvik ") + kVersion + "\n";
  }
  return std::nullopt;
}

}  // namespace tarvik
