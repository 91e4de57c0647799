#pragma once
// A board with scripted readings on a clock the test sets: each read takes the next
// scripted value (the last one repeats), -1 standing for a board that did not answer.
// `analog`, when set, answers the analog reads instead of the scripts. Writes are
// recorded.
#include <deque>
#include <functional>
#include <vector>

#include "device/board.h"
#include "tests/device/fake_clock.h"

namespace tarvik::testing {

class ScriptedBoard : public Board {
 public:
  int ReadAnalog(int channel) override {
    if (analog) return analog(channel);
    return Next(channel == 1 ? a : b);
  }
  int ReadDigital() override {
    const int value = Next(digital);
    if (value >= 0) lastIn = static_cast<uint8_t>(value);
    return value;
  }
  void WriteDigital(uint8_t value) override { digitalOut.push_back(value); }
  void WriteAnalog(uint8_t value) override { analogOut.push_back(value); }
  uint8_t LastDigitalOut() const override { return digitalOut.empty() ? 0 : digitalOut.back(); }
  uint8_t LastDigitalIn() const override { return lastIn; }
  uint8_t LastAnalogOut() const override { return analogOut.empty() ? 0 : analogOut.back(); }
  void StopwatchStart() override { stopwatch = time.ms; }
  uint32_t StopwatchElapsed() const override { return static_cast<uint32_t>(time.ms - stopwatch); }
  Clock& clock() const override { return time; }

  std::deque<int> a{0}, b{0}, digital{0};
  std::function<int(int channel)> analog;
  std::vector<int> digitalOut, analogOut;
  mutable FakeClock time;

 private:
  static int Next(std::deque<int>& script) {
    const int value = script.front();
    if (script.size() > 1) script.pop_front();
    return value;
  }

  uint8_t lastIn = 0;
  uint64_t stopwatch = 0;
};

}  // namespace tarvik::testing
