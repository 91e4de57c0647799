#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device/device_layer.h"
#include "program/interpreter.h"
#include "program/program_document.h"
#include "tests/device/fake_clock.h"

namespace tarvik::testing {

// The window as the interpreter sees it, recorded.
struct FakeHost : InterpreterHost {
  void HighlightLine(int index, int previous) override {
    selected.erase(previous);
    selected.insert(index);
  }
  void AppendOutput(const std::string& line) override { output.push_back(line); }
  void ClearOutput() override { output.clear(); }
  void ShowStatus(const std::string& text) override { status = text; }
  void ToggleRecorder(Recorder which) override { toggled.push_back(which); }
  bool CtrlHeld() override { return ctrl; }
  void LcdWriteAt(int column, int row, const std::string& text) override {
    lcd.push_back(std::to_string(column) + "," + std::to_string(row) + ":" + text);
  }
  void LcdClear() override { ++lcdClears; }
  void Beep() override { ++beeps; }

  std::set<int> selected;
  std::vector<std::string> output;
  std::string status;
  std::vector<Recorder> toggled;
  bool ctrl = false;
  std::vector<std::string> lcd;
  int lcdClears = 0;
  int beeps = 0;
};

// An interpreter over the simulation with a clock that moves only when told to.
class InterpreterFixture {
 public:
  // "PROGRAMM", each statement stored with its blank (a leading TAB in the text is
  // its indentation), "ENDE.".
  void Load(const std::vector<std::string>& statements) {
    ProgramDocument::Lines lines = {"PROGRAMM"};
    for (const std::string& s : statements) lines.push_back(" " + s);
    lines.push_back("ENDE.");
    program.Replace(std::move(lines));
  }

  // Starts a run and steps until it ends, moving the clock by `tickMs` after each
  // step; the number of steps taken (maxSteps when it did not end).
  int RunProgram(int tickMs = 0, int maxSteps = 100000) {
    interpreter.SetLinePointer(0);
    for (int step = 1; step <= maxSteps; ++step) {
      const bool goesOn = interpreter.InterpreterStep(host);
      clock.ms += tickMs;
      if (!goesOn) return step;
    }
    return maxSteps;
  }

  FakeClock clock;
  DeviceLayer devices{clock, std::make_unique<NoI2cBus>()};
  FakeHost host;
  ProgramDocument program;
  Interpreter interpreter{devices, program};
};

}  // namespace tarvik::testing
