#include "program/interpreter.h"

#include <algorithm>

#include "program/schreibe.h"

namespace tarvik {

namespace {

constexpr int kOutputMasks[8] = {1, 2, 4, 8, 16, 32, 64, 128};

bool Has(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

}  // namespace

// Every statement whose keyword occurs anywhere in the line is performed, in this
// order, so a Schreibe text naming a keyword performs that statement too.
const Interpreter::Keyword Interpreter::kKeywords[] = {
    {"AUSGANG", &Interpreter::Ausgang},
    {"AUSGäNGE", &Interpreter::Ausgaenge},
    {"ZAHL", &Interpreter::ZahlStatement},
    {"WARTE", &Interpreter::Warte},
    {"UHR START", &Interpreter::UhrStart},
    {"UHR STOP", &Interpreter::UhrStop},
    {"NEUES BLATT", &Interpreter::NeuesBlatt},
    {"SIGNALTON", &Interpreter::SignalTon},
    {"SCHREIBE ", &Interpreter::Schreibe},
    {"WIEDERHOLE", &Interpreter::Wiederhole},
    {"BIS", &Interpreter::Bis},
    {"DANN", &Interpreter::Dann},
    {"SONST", &Interpreter::Sonst},
    {"ENDEWENN", &Interpreter::EndeWenn},
    {"ENDE.", &Interpreter::Ende},
};

void Interpreter::SetLinePointer(int n) {
  linePointer_ = n;
  lastHighlightedLine_ = n;
}

bool Interpreter::InterpreterStep(InterpreterHost& host) {
  host_ = &host;
  // A pause goes on counting across a stop; the tick that finds it over only clears it.
  if (pendingWait_ != 0) {
    if (board_.StopwatchElapsed() >= static_cast<uint32_t>(pendingWait_)) pendingWait_ = 0;
    return true;
  }
  if (linePointer_ == 0) ResetRun();
  // Lines deleted during the run, or an empty list, leave nothing to execute: the run
  // ends as if it had reached its last line.
  if (linePointer_ < 0 || linePointer_ >= program_.LineCount()) return false;

  const std::string t = StatementText(program_.Line(linePointer_));
  lineDepth_ = IndentDepth(program_.Line(linePointer_));
  Highlight();
  runEnds_ = false;
  for (const Keyword& keyword : kKeywords)
    if (Has(t, keyword.word)) (this->*keyword.statement)(t);
  ++linePointer_;
  return !runEnds_ && linePointer_ < program_.LineCount();
}

void Interpreter::ResetRun() {
  zahl_ = 0;
  stoppedSeconds_ = 0;
  clockRunning_ = false;
  loopTop_ = -1;
  ifCount_ = 0;
}

void Interpreter::Highlight() {
  if (highlightEnabled_) host_->HighlightLine(linePointer_, lastHighlightedLine_);
  lastHighlightedLine_ = linePointer_;
}

// ---- statements --------------------------------------------------------------------

void Interpreter::Ausgang(const std::string& t) {
  const size_t equals = t.find('=');
  if (t.size() < 10 || equals == std::string::npos) return;
  const std::string value = Slice(t, static_cast<int>(equals) + 3, 10);
  if (value.empty()) return;
  const char number = t[9];
  const int output = number >= '0' && number <= '7'
                         ? number - '0'
                         : std::uniform_int_distribution<int>(0, 7)(random_);
  const int base = board_.LastDigitalOut();
  const int mask = kOutputMasks[output];
  switch (value.front()) {
    case '0':
    case 'O':
      board_.WriteDigital(base & ~mask & 0xFF);
      break;
    case '1':
    case 'I':
      board_.WriteDigital((base | mask) & 0xFF);
      break;
    case 'T':
      board_.WriteDigital((base ^ mask) & 0xFF);
      break;
    case 'Z':
      board_.WriteDigital((zahl_ & 1 ? base | mask : base & ~mask) & 0xFF);
      break;
    case 'A':
    case 'P':
      board_.WriteAnalog(zahl_ & 0xFF);
      break;
    default:
      break;
  }
}

void Interpreter::Ausgaenge(const std::string& t) {
  const std::string value = StatementText(Slice(t, 14, 11));
  const int result = PatternOrOperand(board_.LastDigitalOut(), value, *this);
  if (result >= 0) board_.WriteDigital(result & 0xFF);
}

// Acts only when position 7 holds an operator, so "Zahl" inside other statements
// (Ausgang 0 = Zahl, Schreibe Zahl, Bis Zahl = 3) changes nothing.
void Interpreter::ZahlStatement(const std::string& t) {
  if (t.size() < 7 || !IsZahlOperator(t[6])) return;
  const char op = t[6];
  const std::string operand = Slice(t, static_cast<int>(t.find(op)) + 3, 11);
  zahl_ = ApplyZahlOperator(op, zahl_, PatternOrOperand(zahl_, operand, *this));
}

void Interpreter::Warte(const std::string& t) {
  if (const std::optional<int> ms = WarteMilliseconds(t)) {
    pendingWait_ = *ms;
    board_.StopwatchStart();
  }
}

void Interpreter::UhrStart(const std::string&) {
  clockStart_ = Tick();
  clockRunning_ = true;
}

void Interpreter::UhrStop(const std::string&) {
  clockRunning_ = false;
  stoppedSeconds_ = static_cast<uint32_t>(Tick() - clockStart_) / 1000.0;
}

void Interpreter::NeuesBlatt(const std::string&) {
  host_->LcdClear();
  host_->ClearOutput();
}

void Interpreter::SignalTon(const std::string&) {
  host_->Beep();
}

void Interpreter::Schreibe(const std::string& t) {
  const SchreibeOutput out = ComposeSchreibe(t, *this);
  if (out.toggleYt) host_->ToggleRecorder(Recorder::kYt);
  if (out.toggleXy) host_->ToggleRecorder(Recorder::kXy);
  if (out.toggleBit) host_->ToggleRecorder(Recorder::kBit);
  host_->AppendOutput(out.line);
  host_->LcdWriteAt(0, out.lcdRow, out.line);
  host_->ShowStatus(">Programm: " + out.line);
}

void Interpreter::Wiederhole(const std::string&) {
  PushLoop({linePointer_ + 1, 1});
}

// A "Bis" whose "Wiederhole" never ran (deleted, say) has no loop to repeat: the run
// goes on after it.
void Interpreter::Bis(const std::string& t) {
  if (loopTop_ < 0) return;
  if (EvaluateCondition(Slice(t, 6, 255), *this)) {
    loopTop_ = std::max(loopTop_ - 1, 0);  // the first loop's entry stays at the bottom
  } else {
    LoopEntry& loop = loopStack_[loopTop_];
    ++loop.passes;
    JumpTo(loop.returnLine);
  }
}

void Interpreter::Dann(const std::string& t) {
  std::string condition = Slice(t, 6, 255);
  condition.resize(condition.size() < 5 ? 0 : condition.size() - 5);  // " DANN"
  const bool result = EvaluateCondition(condition, *this);
  PushIf({result, lineDepth_});
  if (!result) JumpTo(FindBlockLine(lineDepth_, true));
}

// A "Sonst" whose "Wenn" never ran has no then-part to end: the run goes on after it.
void Interpreter::Sonst(const std::string&) {
  if (ifCount_ == 0) return;
  const IfEntry& block = ifStack_[ifCount_ - 1];
  if (!block.result && block.depth == lineDepth_) return;  // the else-part runs
  JumpTo(FindBlockLine(block.depth, false));
}

void Interpreter::EndeWenn(const std::string&) {
  ifCount_ = std::max(ifCount_ - 1, 0);
}

void Interpreter::Ende(const std::string&) {
  runEnds_ = true;
}

int Interpreter::FindBlockLine(int depth, bool sonstToo) const {
  return program_.Partners().Next(linePointer_, depth, sonstToo);
}

// Properly nested programs never open 500 blocks; a damaged one (a block whose
// closing line was deleted, run again and again) forgets its oldest entry instead of
// growing past the stack.
void Interpreter::PushLoop(LoopEntry entry) {
  if (loopTop_ == kStackSize - 1)
    std::move(loopStack_.begin() + 1, loopStack_.end(), loopStack_.begin());
  else
    ++loopTop_;
  loopStack_[loopTop_] = entry;
}

void Interpreter::PushIf(IfEntry entry) {
  if (ifCount_ == kStackSize)
    std::move(ifStack_.begin() + 1, ifStack_.end(), ifStack_.begin());
  else
    ++ifCount_;
  ifStack_[ifCount_ - 1] = entry;
}

// ---- values --------------------------------------------------------------------------

uint32_t Interpreter::Tick() const {
  return static_cast<uint32_t>(board_.clock().MonotonicMs());
}

int Interpreter::ReadAnalog(int channel) {
  return board_.ReadAnalog(channel);
}

int Interpreter::ReadDigital() {
  return board_.ReadDigital();
}

int Interpreter::LastDigitalOut() {
  return board_.LastDigitalOut();
}

void Interpreter::ReseedRandom() {
  random_.seed(static_cast<uint32_t>(board_.clock().WallClock()));
}

int Interpreter::RandomByte() {
  return std::uniform_int_distribution<int>(0, 255)(random_);
}

double Interpreter::ClockSeconds() {
  return clockRunning_ ? static_cast<uint32_t>(Tick() - clockStart_) / 1000.0 : stoppedSeconds_;
}

// Before the first loop of a run there is no entry to read: 0.
int Interpreter::TopPassCount() {
  return loopTop_ >= 0 ? loopStack_[loopTop_].passes : 0;
}

}  // namespace tarvik
