/*
 * Tests the X-y tab's copy, picture and file output on a second page on a scripted board, with X
 * showing B minus A and Y showing input A. The inputs come from the fields a and b, which tests
 * change between direct calls of the timer handler.
 */
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "recorders/chart.h"
#include "recorders/xy_recorder_page.h"
#include "tests/device/scripted_board.h"
#include "tests/recorder_pages/page_fixture.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

constexpr int kBMinusA = 3;
constexpr int kInputA = 0;

class XyExportTest : public testing::RecorderPageFixture<XyRecorderPage> {
 protected:
  XyExportTest() : xy(PageOn(scripted)) {
    xy.ComboBoxXYX->setCurrentIndex(kBMinusA);
    xy.ComboBoxXYY->setCurrentIndex(kInputA);
    // Channel 1 reads a and the others read b. With 51 steps per volt, the defaults give A = 2 V
    // and B = 1 V, so X = −1 V, as the copied rows show.
    scripted.analog = [this](int channel) { return channel == 1 ? a : b; };
  }
  // Finds the action by object name among the menu's children; null if none has it.
  QAction* Action(const char* name) { return xy.menu->findChild<QAction*>(name); }
  testing::ScriptedBoard scripted;
  XyRecorderPage& xy;
  int a = 102;
  int b = 51;
};

TEST_F(XyExportTest, MenuAndButton) {
  ASSERT_NE(Action("xyAStext"), nullptr);
  EXPECT_EQ(Action("xyAStext")->text(), "Kopieren als Text");
  EXPECT_EQ(Action("xyASbitmap")->text(), "Kopieren als Bild");
  EXPECT_EQ(xy.copyButton->toolTip(), "Kopieren als Text\n+Strg Kopieren als Bild");
}

TEST_F(XyExportTest, CopyGivesVoltsWithNegativeDifferences) {
  xy.copyButton->click();  // nothing recorded yet
  EXPECT_NE(host.status, " Messdaten in der Zwischenablage");
  xy.startStop->click();
  // The start click took (−1 V, 2 V). With a = 153, which is 3 V, this tick adds X = 1 − 3 = −2 V.
  a = 153;
  xy.xytimerTimer();
  xy.startStop->click();
  xy.copyButton->click();
  EXPECT_EQ(ClipboardText(), "-1,00\t2,00\n-2,00\t3,00\n");
  EXPECT_EQ(ClipboardHtml(),
            "<table><tr><td>-1,00</td><td>2,00</td></tr>"
            "<tr><td>-2,00</td><td>3,00</td></tr></table>");
  EXPECT_EQ(host.status, " Messdaten in der Zwischenablage");

  ShiftKey(true, true);
  Action("xyAStext")->trigger();
  EXPECT_FALSE(xy.grid->isHidden());
  EXPECT_TRUE(xy.chart->isHidden());
  ShiftKey(true, false);

  host.ctrl = true;
  QApplication::clipboard()->clear();
  xy.copyButton->click();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

// The pictures show the recording, not where the inputs happen to be at the moment:
// they leave the cursor out, and the chart goes on showing and moving it.
TEST_F(XyExportTest, PicturesLeaveOutTheLiveCursor) {
  xy.startStop->click();
  a = 153;
  xy.xytimerTimer();
  xy.startStop->click();
  xy.chart->Paint();  // the recording alone: a repaint draws no cursor
  const QImage recording = xy.chart->Image().copy();
  a = 120;
  xy.xytimerTimer();
  // A tick after Stop still moves the live cursor, so the shown image differs from the recording
  // alone.
  ASSERT_TRUE(xy.Recorder().CursorDrawn());
  const QImage shown = xy.chart->Image().copy();
  ASSERT_NE(shown, recording);

  const std::string path =
      (fs::temp_directory_path() / ("tarvik_xy_" + std::to_string(::getpid()) + ".png")).string();
  host.chosenFile = QString::fromStdString(path);
  emit xy.menu->aboutToShow();
  xy.asPng->trigger();
  const QImage saved(QString::fromStdString(path), "PNG");
  fs::remove(path);
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), recording);
  xy.CopyAsPicture();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), recording);

  // Exporting leaves the displayed image untouched, cursor included.
  EXPECT_EQ(xy.chart->Image(), shown);
  a = 60;
  xy.xytimerTimer();  // the cursor moves on, taking its old marker away
  const QImage moved = xy.chart->Image().copy();
  xy.chart->Paint();
  xy.xytimerTimer();
  // Moving the cursor must match a full repaint followed by a tick at the same input, so no trace
  // of the old marker stays.
  EXPECT_EQ(moved, xy.chart->Image());
}

TEST_F(XyExportTest, SlowRecordingWritesXyFileIntoTheChosenDirectory) {
  const fs::path dir = fs::temp_directory_path() / ("tarvik_xy_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  host.chosenDirectory = QString::fromStdString(dir.string());
  host.ctrl = true;
  xy.startStop->click();
  // With Ctrl held, the click asks for a directory and reports it with a trailing slash.
  EXPECT_EQ(host.messages, QStringList{host.chosenDirectory + "/"});
  host.ctrl = false;

  xy.startStop->click();  // "Mittel": a tick a second, each rewrites the file
  std::ifstream in(dir / "XY.txt");
  std::stringstream contents;
  contents << in.rdbuf();
  // One row in the copy format, for the single point taken so far.
  EXPECT_EQ(contents.str(), "-1,00\t2,00\n");
  fs::remove_all(dir);
  a = 0;
  xy.xytimerTimer();
  // The directory is gone, so this tick's write fails and the status says so.
  EXPECT_EQ(host.status, " Datei-Fehler!");
}

}  // namespace
}  // namespace tarvik
