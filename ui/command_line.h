#pragma once
// What Tarvik answers on the terminal instead of opening its window. Kept in this header
// alone: the program entry and its test share it, and it needs no toolkit.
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

// Below the version, as GNU programs print it.
inline constexpr std::string_view kLicenceText =
    "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
    "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
    "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";

inline constexpr std::string_view kNoSessionText =
    "tarvik: Keine grafische Sitzung gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist "
    "gesetzt). Tarvik braucht einen Bildschirm.\n";

// What Tarvik prints instead of opening its window, and the status it ends with.
struct TerminalAnswer {
  std::string text;
  int exitStatus;  // 0: the text goes to standard output; otherwise to standard error
};

// The options Tarvik knows, one row each, with the answer it prints for them.
struct Option {
  std::string_view name;
  TerminalAnswer (*answer)();
};

inline TerminalAnswer HelpAnswer() {
  return {std::string(kHelpText), 0};
}
inline TerminalAnswer VersionAnswer() {
  return {std::string("tarvik ") + kVersion + "\n" + std::string(kLicenceText), 0};
}

inline constexpr Option kOptions[] = {
    {"-h", HelpAnswer},
    {"--help", HelpAnswer},
    {"--version", VersionAnswer},
};

// The usage on standard error, status 2, as command-line tools answer a mistyped option.
inline TerminalAnswer UnknownOptionAnswer(std::string_view argument) {
  return {"tarvik: unbekannte Option „" + std::string(argument) + "“\n" + std::string(kHelpText),
          2};
}

// The arguments from left to right: the first option decides; arguments that do not
// start with "-" are program files, and the window opens when no option is given. A lone
// "-" is unknown too: Tarvik reads no program from standard input.
inline std::optional<TerminalAnswer> AnswerToArguments(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with('-')) continue;
    for (const Option& option : kOptions)
      if (argument == option.name) return option.answer();
    return UnknownOptionAnswer(argument);
  }
  return std::nullopt;
}

// The value of `name` in an environment given as the process has it: "NAME=value"
// strings up to a null pointer. Empty when unset.
inline std::string_view EnvironmentValue(const char* const* environment, std::string_view name) {
  for (; *environment; ++environment) {
    const std::string_view entry = *environment;
    if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
      return entry.substr(name.size() + 1);
  }
  return {};
}

// Without an X or Wayland display the toolkit would abort with its own English message.
// A platform chosen explicitly (offscreen, vnc, …) may need neither, so Qt decides then.
inline bool GraphicalSessionMissing(const char* const* environment) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (!EnvironmentValue(environment, name).empty()) return false;
  return true;
}

// Everything Tarvik answers on the terminal before it opens its window: an option, or
// the missing graphical session. Nothing when the window opens.
inline std::optional<TerminalAnswer> AnswerBeforeWindow(int argc, const char* const* argv,
                                                        const char* const* environment) {
  if (auto answer = AnswerToArguments(argc, argv)) return answer;
  if (GraphicalSessionMissing(environment)) return TerminalAnswer{std::string(kNoSessionText), 1};
  return std::nullopt;
}

}  // namespace tarvik
