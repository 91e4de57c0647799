#pragma once
// The interpreter: runs the stored program one line per step against the device
// layer. It reads the program document and reaches the window only through
// InterpreterHost, so whole programs run headless in tests against the simulation.
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "device/board.h"
#include "pages/recorder_kind.h"
#include "program/language.h"
#include "program/program_document.h"

namespace tarvik {

// What a step needs from the window: the visible program list, the output window, the
// LCD, the status bar, the recorders' Start/Stop buttons, the Ctrl key and the beep.
class InterpreterHost {
 public:
  virtual ~InterpreterHost() = default;
  // Selects line `index` of the visible list and, when `previous` is another line,
  // deselects that one; indices outside the list are ignored.
  virtual void HighlightLine(int index, int previous) = 0;
  virtual void AppendOutput(const std::string& line) = 0;
  virtual void ClearOutput() = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  // Starts or stops a recorder like a click on its Start/Stop button.
  virtual void ToggleRecorder(Recorder which) = 0;
  virtual bool CtrlHeld() = 0;
  virtual void LcdWriteAt(int column, int row, const std::string& text) = 0;
  virtual void LcdClear() = 0;
  // A 440 Hz tone of about 80 ms; returns when it has ended.
  virtual void Beep() = 0;
};

class Interpreter : private ProgramValues {
 public:
  static constexpr int kStackSize = 500;

  struct LoopEntry {
    int returnLine = 0;
    int passes = 0;
  };
  struct IfEntry {
    bool result = false;
    int depth = 0;
  };

  // Runs `program`, read afresh at every step (it may be edited during a run), and
  // measures and switches with `board`.
  Interpreter(Board& board, const ProgramDocument& program) : board_(board), program_(program) {}

  // Executes one step; false when the run has ended.
  bool InterpreterStep(InterpreterHost& host);
  // Sets the line the next step executes (0 starts a run afresh).
  void SetLinePointer(int n);
  void SetHighlight(bool on) { highlightEnabled_ = on; }

  // Run state, for the window and for tests.
  int LinePointer() const { return linePointer_; }
  int Zahl() const override { return zahl_; }
  int PendingWait() const { return pendingWait_; }
  int LoopTop() const { return loopTop_; }
  int IfCount() const { return ifCount_; }
  const LoopEntry& LoopAt(int index) const { return loopStack_[index]; }

 private:
  using Statement = void (Interpreter::*)(const std::string& t);
  struct Keyword {
    const char* word;
    Statement statement;
  };
  static const Keyword kKeywords[];

  void ResetRun();
  void Highlight();
  void Ausgang(const std::string& t);
  void Ausgaenge(const std::string& t);
  void ZahlStatement(const std::string& t);
  void Warte(const std::string& t);
  void UhrStart(const std::string& t);
  void UhrStop(const std::string& t);
  void NeuesBlatt(const std::string& t);
  void SignalTon(const std::string& t);
  void Schreibe(const std::string& t);
  void Wiederhole(const std::string& t);
  void Bis(const std::string& t);
  void Dann(const std::string& t);
  void Sonst(const std::string& t);
  void EndeWenn(const std::string& t);
  void Ende(const std::string& t);
  // The first line after the current one holding "ENDEWENN" (or "SONST" too) at
  // `depth`; the line count when there is none.
  int FindBlockLine(int depth, bool sonstToo) const;
  void JumpTo(int target) { linePointer_ = target - 1; }
  void PushLoop(LoopEntry entry);
  void PushIf(IfEntry entry);
  uint32_t Tick() const;

  // ProgramValues
  int ReadAnalog(int channel) override;
  int ReadDigital() override;
  int LastDigitalOut() override;
  void ReseedRandom() override;
  int RandomByte() override;
  bool CtrlHeld() override { return host_->CtrlHeld(); }
  double ClockSeconds() override;
  int TopPassCount() override;

  Board& board_;
  const ProgramDocument& program_;
  InterpreterHost* host_ = nullptr;  // the host of the step under way
  int linePointer_ = 0;
  int lastHighlightedLine_ = 0;
  bool highlightEnabled_ = true;
  bool runEnds_ = false;
  int lineDepth_ = 0;  // IndentDepth of the line being executed
  int zahl_ = 0;
  bool clockRunning_ = false;
  uint32_t clockStart_ = 0;
  double stoppedSeconds_ = 0;
  int pendingWait_ = 0;
  std::array<LoopEntry, kStackSize> loopStack_{};
  int loopTop_ = -1;
  std::array<IfEntry, kStackSize> ifStack_{};
  int ifCount_ = 0;
  std::mt19937 random_;
};

}  // namespace tarvik
