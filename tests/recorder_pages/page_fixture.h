#pragma once
// The main window on a device layer with a settable clock and no I²C chips, with the
// modifier keys, message boxes and directory chooser under the test's control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <memory>

#include "device/device_layer.h"
#include "recorders/data_file.h"
#include "recorders/recorder_export.h"
#include "tests/device/fake_clock.h"
#include "ui/main_window.h"

namespace tarvik::testing {

class PageFixture : public ::testing::Test {
 protected:
  PageFixture() {
    UseDevices(&layer);
    form = std::make_unique<TForm1>(QStringList{});
    form->keyboardModifiers = [this] { return modifiers; };
    form->showMessage = [this](const QString& text) { messages << text; };
    DirectoryChooser() = [this](QWidget*) { return chosenDirectory; };
    SaveDir().clear();
  }
  ~PageFixture() override {
    form.reset();
    UseDevices(nullptr);
    SaveDir().clear();
  }

  // Presses or releases a Shift key: right Shift by its X11 keysym and scan code.
  void ShiftKey(bool right, bool press) {
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                    press ? Qt::ShiftModifier : Qt::NoModifier, right ? 62 : 50,
                    right ? 0xffe2 : 0xffe1, press ? 0x1 : 0);
    QCoreApplication::sendEvent(form.get(), &event);
  }
  static QString ClipboardText() { return QApplication::clipboard()->mimeData()->text(); }
  static QString ClipboardHtml() { return QApplication::clipboard()->mimeData()->html(); }

  FakeClock clock;
  DeviceLayer layer{clock, std::make_unique<NoI2cBus>()};
  std::unique_ptr<TForm1> form;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  QStringList messages;
  QString chosenDirectory;
};

}  // namespace tarvik::testing
