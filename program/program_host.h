#pragma once
// The window side of the interpreter: the visible program list, the output window, the
// status bar, the recorders' Start/Stop buttons, the Ctrl key, the LCD and the beep.
#include "program/interpreter.h"

namespace tarvik {

class DeviceLayer;
class PageHost;
class ProgramPage;

class ProgramHost : public InterpreterHost {
 public:
  ProgramHost(PageHost& host, DeviceLayer& devices, ProgramPage& page)
      : host_(host), devices_(devices), page_(page) {}

  // A selected line is scrolled into view, as a list box shows its item when its
  // index is set, so the executed line of a long program stays in sight. A line out of
  // view comes to the middle of the list: the lines after it and a short loop back stay
  // in sight then, and the list moves once every half page instead of at every step of
  // a run (each move shifts and repaints the whole list).
  void HighlightLine(int index, int previous) override;
  void AppendOutput(const std::string& line) override;
  void ClearOutput() override;
  void ShowStatus(const std::string& text) override;
  void ToggleRecorder(Recorder which) override;
  bool CtrlHeld() override;
  void LcdWriteAt(int column, int row, const std::string& text) override;
  void LcdClear() override;
  void Beep() override;
  // On while a program runs.
  void LcdBacklight(bool on);

 private:
  PageHost& host_;
  DeviceLayer& devices_;
  ProgramPage& page_;
};

}  // namespace tarvik
