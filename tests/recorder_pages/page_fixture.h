#pragma once
// One recorder tab on its own: the fake host, the simulation on a clock the test sets
// as its board, the save directory and the page's timer; right Shift and the
// clipboard at hand. PageOn builds one more page of the kind on another board.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <array>
#include <initializer_list>
#include <memory>
#include <utility>

#include "device/device_layer.h"
#include "recorders/chart.h"
#include "recorders/recorder_page.h"
#include "recorders/save_directory.h"
#include "tests/device/fake_clock.h"
#include "tests/pages/fake_page_host.h"

namespace tarvik::testing {

// Each control is found under its designed name: the window and the interpreter look
// them up by it.
inline void ExpectDesignedNames(
    const QObject& root, std::initializer_list<std::pair<const char*, const QObject*>> controls) {
  for (const auto& [name, control] : controls)
    EXPECT_EQ(root.findChild<QObject*>(name), control) << name;
}

// The designed names of the controls every recorder tab has, in the order of
// RecorderDesign: panel, chart, table, menu, its two items, Start/Stop, copy button.
inline void ExpectSharedNames(const QObject& root, const RecorderPage& page,
                              const std::array<const char*, 8>& names) {
  ExpectDesignedNames(root, {{names[0], page.panel},
                             {names[1], page.chart},
                             {names[2], page.grid},
                             {names[3], page.menu},
                             {names[4], page.asText},
                             {names[5], page.asBitmap},
                             {names[6], page.startStop},
                             {names[7], page.copyButton}});
}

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
