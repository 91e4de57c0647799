/*
 * A ProgramValues whose quantities are public fields that each test sets. Analog and digital reads
 * and re-seeds are counted, so tests can check how often an expression touches the devices.
 */
#pragma once
#include "program/language.h"

namespace tarvik::testing {

// Fixed quantities, counting the device reads and re-seeds they cost.
struct FakeValues : ProgramValues {
  int Zahl() const override { return zahl; }
  int ReadAnalog(int channel) override {
    ++reads;
    // Channel 1 gives `a`; every other channel number gives `b`.
    return channel == 1 ? a : b;
  }
  int ReadDigital() override {
    ++reads;
    return inputs;
  }
  // Returns the last output value without counting a read.
  int LastDigitalOut() override { return outputs; }
  void ReseedRandom() override { ++reseeds; }
  int RandomByte() override { return random; }
  bool CtrlHeld() override { return ctrl; }
  double ClockSeconds() override { return seconds; }
  int TopPassCount() override { return topPasses; }

  int zahl = 5;
  int a = 100;
  int b = 200;
  int inputs = 0b1010;
  int outputs = 0x81;
  int random = 42;
  bool ctrl = false;
  double seconds = 1.5;
  int topPasses = 3;
  int reads = 0;
  int reseeds = 0;
};

}  // namespace tarvik::testing
