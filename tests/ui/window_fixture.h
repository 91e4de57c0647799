#pragma once
// A main window over a scripted device layer: simulation on a clock the test sets,
// no I²C bus, no serial port, and no message box waiting for a click.
#include <gtest/gtest.h>

#include <QTimer>
#include <memory>

#include "device/device_layer.h"
#include "tests/device/fake_clock.h"
#include "ui/io_panel.h"
#include "ui/main_window.h"

namespace tarvik::testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>(*layer, QStringList());
    form->showMessage = [this](const QString& text) { messages << text; };
    form->keyboardModifiers = [this] { return modifiers; };
    io = form->ioPanel;
  }
  void TearDown() override { form.reset(); }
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
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

}  // namespace tarvik::testing
