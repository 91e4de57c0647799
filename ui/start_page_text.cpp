/*
 * Builds the start page's texts from fixed data: a version line made of compile-time names for the
 * compiler, architecture and system, and a long scrolling listing assembled from constant line
 * arrays. NextScrollTop is the pure step rule that moves that listing. None of the functions keep
 * state, so they can be called in any order.
 */
#include "ui/start_page_text.h"

#include <string_view>

#include "tarvik_version.h"

namespace tarvik {
namespace {

#if defined(__clang__)
// Clang is tested first; every other compiler is reported as GCC, with __VERSION__ as its version
// string.
constexpr const char* kCompiler = "Clang";
constexpr const char* kCompilerVersion = __clang_version__;
#else
constexpr const char* kCompiler = "GCC";
constexpr const char* kCompilerVersion = __VERSION__;
#endif

#if defined(__aarch64__)
// The first matching macro names the target; a target that matches none of them reads "unknown".
constexpr const char* kArchitecture = "aarch64";
#elif defined(__arm__)
constexpr const char* kArchitecture = "arm";
#elif defined(__x86_64__)
constexpr const char* kArchitecture = "x86_64";
#elif defined(__i386__)
constexpr const char* kArchitecture = "i386";
#else
constexpr const char* kArchitecture = "unknown";
#endif

#if defined(__linux__)
// Any system other than Linux reads "unknown".
constexpr const char* kSystem = "Linux";
#else
constexpr const char* kSystem = "unknown";
#endif

// Seventy dashes, used as the separator line between sections of the listing and at its end.
const std::string kRule(70, '-');

// The board side of the protocol as first published for the Arduino Uno R3.
constexpr std::string_view kArduinoSketch[] = {
    "//Arduino Sketch ",
    "// Arduino als NVX: der Arduino Uno R3 verhält sich wie das Interface NVX.",
    "// Der PC sendet ein Befehlsbyte; Lesebefehle bekommen ein Byte zurück.",
    "//   60 Analog-Eingang A, 58 Analog-Eingang B (0..255)",
    "//   211 digitale Eingänge, 81 + Byte digitale Ausgänge, 13 Kennung",
    "",
    "const int outPins[8] = {10, 11, 12, 13, 16, 17, 18, 19};  // NVX-Ausgänge 0..7",
    "const int inPins[8] = {2, 3, 4, 5, 6, 7, 8, 9};           // NVX-Eingänge 0..7",
    "",
    "void setup() {",
    "  Serial.begin(9600);                   // Baudrate des NVX",
    "  for (int i = 0; i < 8; i++) {",
    "    pinMode(outPins[i], OUTPUT);",
    "    pinMode(inPins[i], INPUT_PULLUP);   // offener Eingang liest 1",
    "  }",
    "}",
    "",
    "void loop() {",
    "  if (Serial.available()) {",
    "    int command = Serial.read();",
    "    delay(5);                           // Zeit für ein Datenbyte",
    "    if (command == 60) Serial.write(analogRead(0) >> 2);  // NVX-Eingang A",
    "    if (command == 58) Serial.write(analogRead(1) >> 2);  // NVX-Eingang B",
    "    if (command == 211) {               // NVX digitale Eingänge",
    "      int value = 0;",
    "      for (int i = 0; i < 8; i++)",
    "        if (digitalRead(inPins[i])) value += 1 << i;",
    "      Serial.write(value);",
    "    }",
    "    if (command == 81) {                // NVX digitale Ausgänge",
    "      int value = Serial.read();",
    "      for (int i = 0; i < 8; i++)",
    "        digitalWrite(outPins[i], (value >> i) & 1);",
    "    }",
    "    if (command == 13) {                // Kennung 2: Board mit Script",
    "      Serial.write(2);",
    "      delay(2);",
    "    }",
    "  }",
    "  delay(10);",
    "}",
};

// Plain prose shown between the sketches; unlike the sketch lines, these carry no comment markers.
constexpr std::string_view kPicoNote[] = {
    "Der Raspberry Pi Pico als Norvex aus zwei Kapiteln des Buches von Tarvik",
    "arbeitet ebenfalls mit dieser Version zusammen, und das auf vielen",
    "Plattformen: Windows, Linux und Raspberry Pi.",
};

constexpr std::string_view kDigiSparkNote[] = {
    "In einem weiteren Werk von Tarvik arbeitet der kleine DigiSpark als Norvex",
    "mit dem obigen Sketch mit Tarvik zusammen.",
    "Hier eine aktuellere Version:",
};

// The DigiSpark variant: software serial line, fewer pins.
constexpr std::string_view kDigiSparkSketch[] = {
    "// DigiSpark als NVX",
    "#include <SoftSerial.h>",
    "SoftSerial nvx(2, 3);                   // Empfang an Pin 2, Senden an Pin 3",
    "",
    "void setup() {",
    "  nvx.begin(9600);",
    "  pinMode(1, OUTPUT);                   // NVX-Ausgang 0",
    "}",
    "",
    "void loop() {",
    "  if (nvx.available()) {",
    "    int command = nvx.read();",
    "    delay(5);",
    "    if (command == 60) nvx.write(analogRead(2) >> 2);   // NVX-Eingang A an Pin 4",
    "    if (command == 58) nvx.write(analogRead(0) >> 2);   // NVX-Eingang B an Pin 5",
    "    if (command == 211) nvx.write(129);                 // keine digitalen Eingänge",
    "    if (command == 81) digitalWrite(1, nvx.read() & 1); // nur Ausgang 0",
    "    if (command == 13) {",
    "      nvx.write(2);",
    "      delay(2);",
    "    }",
    "  }",
    "  delay(10);",
    "}",
};

// Appends each line followed by CR LF. N is deduced from the array, so every element is added, and
// an empty string becomes a blank line.
template <size_t N>
void AddLines(std::string& text, const std::string_view (&lines)[N]) {
  for (std::string_view line : lines) (text += line) += "\r\n";
}

}  // namespace

std::string VersionText(const std::string& toolkitVersion) {
  // The lone "\r" after "Lernmedien" is what splits the result into two lines. Only the toolkit
  // version comes from the caller; every other part is fixed at compile time.
  return std::string("Version ") + kVersionMajorMinor +
         " (beta) - Multiplattform - Tarvik Lernmedien\r" + "2022/08/19 - Qt/" + kCompiler + "/" +
         toolkitVersion + "/" + kCompilerVersion + " - OS " + kArchitecture + "-" + kSystem;
}

std::string ScrollText() {
  std::string text;
  // Twenty blank lines come before the sketch, giving room for the panel's height ahead of the
  // listing.
  for (int i = 0; i < 20; ++i) text += "\r\n";
  AddLines(text, kArduinoSketch);
  text += kRule + "\r\n";
  AddLines(text, kPicoNote);
  text += kRule + "\r\n";
  AddLines(text, kDigiSparkNote);
  text += "\r\n";
  AddLines(text, kDigiSparkSketch);
  // The listing ends with a rule and a single space, with no final CR LF.
  return text + kRule + " ";
}

int NextScrollTop(int top, int labelHeight, int restartTop) {
  // The label's bottom edge sits at top + labelHeight, measured from the panel's top. With height
  // 10, a top of -5 gives 5 > 0 and returns -6. A top of -10 gives 0 and returns restartTop, so
  // the listing restarts once it has fully left the panel.
  return top + labelHeight > 0 ? top - 1 : restartTop;
}

}  // namespace tarvik
