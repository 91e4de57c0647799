#pragma once
// One tab page on its own, without the window: a tab sheet to build it in, the fake
// host, a scripted board, the save directory and the page's timer.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <memory>

#include "recorders/save_directory.h"
#include "tests/device/scripted_board.h"
#include "tests/pages/fake_page_host.h"

namespace tarvik::testing {

template <typename Page>
class PageTest : public ::testing::Test {
 protected:
  PageTest() {
    sheet.resize(429, 426);
    page = new Page(host, board, saveDirectory, timer, &sheet);
  }

  FakePageHost host;
  ScriptedBoard board;
  SaveDirectory saveDirectory;
  QTimer timer;
  QWidget sheet;         // last: the page goes before what it refers to
  Page* page = nullptr;  // owned by the sheet
};

}  // namespace tarvik::testing
