#pragma once
// A main window over a scripted device layer: simulation on a clock the test sets,
// no I²C bus, no serial port, no message box or question waiting for a click, and a
// connection doctor that sees an empty machine unless a test gives it a fake one.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <memory>

#include "device/device_layer.h"
#include "recorders/yt_recorder_page.h"
#include "tests/device/fake_clock.h"
#include "tools/board_peer.h"
#include "ui/io_panel.h"
#include "ui/main_window.h"

namespace tarvik::testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>(*layer, QStringList());
    form->showMessage = [this](const QString& text) { messages << text; };
    form->confirmReplace = [this](const QString&, const QString& name) {
      replaceQuestions << name;
      return replaceAnswer;
    };
    form->keyboardModifiers = [this] { return modifiers; };
    io = form->ioPanel;
    io->doctor = ConnectionDoctor({"/nonexistent/sys", "/nonexistent/proc"});
  }
  void TearDown() override { form.reset(); }
  // Lists the board's port, selects it and clicks "Seriell verbinden". A question the
  // board leaves unanswered costs the fake clock its time-out, and no real time.
  void ConnectTo(tools::BoardPeer& board) {
    clock.letPeerAct = [&board] { board.WaitUntilIdle(); };
    io->portLister = [&board] { return board.name(); };
    io->Timer1Timer();
    ASSERT_TRUE(io->Button1->isEnabled());
    io->Button1->click();
  }
  // A Y-t recording of `ticks` timer ticks `ms` apart, started and stopped with the button.
  void RecordYt(int ticks, int ms) {
    form->ytRecorder->StartStopClick();
    for (int tick = 0; tick < ticks; ++tick) {
      clock.ms += ms;
      form->ytRecorder->YTtimerTimer();
    }
    form->ytRecorder->StartStopClick();
  }
  template <typename T>
  T* Find(const char* name) {
    T* found = form->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  FakeClock clock;
  DeviceLayer devices{clock, std::make_unique<NoI2cBus>()};
  DeviceLayer* layer = &devices;  // the window's; a fixture may point it elsewhere first
  std::unique_ptr<TForm1> form;
  IoPanel* io = nullptr;
  QStringList messages;
  QStringList replaceQuestions;  // the names of files the window asked to replace
  bool replaceAnswer = true;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

}  // namespace tarvik::testing
