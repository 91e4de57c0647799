#pragma once
// What Tarvik answers on the terminal instead of opening its window. Kept in this header
// alone: the program entry and its test share it, and it needs no toolkit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tarvik_version.h"

namespace tarvik {

inline constexpr std::string_view kHelpText =
    "Aufruf: tarvik [Programmdatei | Versuch] [--auswerten DATEI …]\n"
    "\n"
    "Tarvik misst, zeichnet auf und schaltet die Ein- und Ausgänge eines\n"
    "Schnittstellen-Boards und führt kleine Steuerprogramme mit deutschen\n"
    "Befehlswörtern aus. Ohne Board arbeitet es mit einer eingebauten Simulation.\n"
    "\n"
    "  Programmdatei  ein gespeichertes Tarvik-Programm (.tvk), das beim Start\n"
    "                 geladen wird\n"
    "  Versuch        ein Tarvik-Versuch oder eine Vorlage (.tvx), die beim Start\n"
    "                 geöffnet wird\n"
    "  --auswerten DATEI …\n"
    "                 die Messwerte der CSV-Dateien und Versuche im Fenster\n"
    "                 „Tarvik – Auswertung“ öffnen\n"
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

// Opens the files after it, up to the next option, in the analysis window.
inline constexpr std::string_view kEvaluateOption = "--auswerten";

inline constexpr Option kOptions[] = {
    {"-h", HelpAnswer},
    {"--help", HelpAnswer},
    {"--version", VersionAnswer},
    {kEvaluateOption, nullptr},  // no answer: the window opens with the files
};

// The usage on standard error, status 2, as command-line tools answer a mistyped option.
inline TerminalAnswer UnknownOptionAnswer(std::string_view argument) {
  return {"tarvik: unbekannte Option „" + std::string(argument) + "“\n" + std::string(kHelpText),
          2};
}

// "--auswerten" with no file after it.
inline TerminalAnswer EvaluateWithoutFileAnswer() {
  return {"tarvik: „" + std::string(kEvaluateOption) + "“ braucht mindestens eine Datei\n" +
              std::string(kHelpText),
          2};
}

// The arguments from left to right: the first option that answers decides; arguments
// that do not start with "-" are files, and the window opens when no option answers. A
// lone "-" is unknown too: Tarvik reads no program from standard input.
inline std::optional<TerminalAnswer> AnswerToArguments(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with('-')) continue;
    const Option* known = nullptr;
    for (const Option& option : kOptions)
      if (argument == option.name) known = &option;
    if (known == nullptr) return UnknownOptionAnswer(argument);
    if (known->answer != nullptr) return known->answer();
    if (i + 1 == argc || std::string_view(argv[i + 1]).starts_with('-'))
      return EvaluateWithoutFileAnswer();
  }
  return std::nullopt;
}

// The files the window opens at start: the program file (the first file before
// "--auswerten"), and the files after it for the analysis window.
struct StartFiles {
  std::string program;  // empty: none
  std::vector<std::string> analysis;
};

// `arguments` without the program's name, as the window gets them once no option has
// answered.
inline StartFiles FilesToOpen(const std::vector<std::string>& arguments) {
  StartFiles files;
  bool evaluating = false;
  for (const std::string& argument : arguments) {
    if (argument.starts_with('-')) {
      evaluating = argument == kEvaluateOption;
      continue;
    }
    if (evaluating)
      files.analysis.push_back(argument);
    else if (files.program.empty())
      files.program = argument;
  }
  return files;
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
