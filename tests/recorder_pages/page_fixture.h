#pragma once
// One recorder tab on its own: the fake host, the simulation on a clock the test sets
// as its board, the save directory and the page's timer; right Shift and the
// clipboard at hand. PageOn builds one more page of the kind on another board.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "device/device_layer.h"
#include "recorders/save_directory.h"
#include "tests/device/fake_clock.h"
#include "tests/pages/fake_page_host.h"

namespace tarvik::testing {

template <typename Page>
class RecorderPageFixture : public ::testing::Test {
 protected:
  RecorderPageFixture() : page(PageOn(layer)) {}

  Page& PageOn(Board& board) {
    auto* sheet = new QWidget(&sheets);
    sheet->resize(429, 426);
    return *new Page(host, board, saveDirectory, timer, sheet);
  }

  // Presses or releases a Shift key: right Shift by its X11 keysym and scan code.
  void ShiftKey(bool right, bool press) {
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                    press ? Qt::ShiftModifier : Qt::NoModifier, right ? 62 : 50,
                    right ? 0xffe2 : 0xffe1, press ? 0x1 : 0);
    QCoreApplication::sendEvent(&sheets, &event);
  }
  static QString ClipboardText() { return QApplication::clipboard()->mimeData()->text(); }
  static QString ClipboardHtml() { return QApplication::clipboard()->mimeData()->html(); }

  FakeClock clock;
  DeviceLayer layer{clock, std::make_unique<NoI2cBus>()};
  FakePageHost host;
  SaveDirectory saveDirectory;
  QTimer timer;
  QWidget sheets;  // after what the pages refer to: they go first
  Page& page;
};

}  // namespace tarvik::testing
