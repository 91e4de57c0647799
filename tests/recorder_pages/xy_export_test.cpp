#include "recorders/xy_export.h"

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
#include "tests/recorder_pages/page_fixture.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

constexpr int kBMinusA = 3;
constexpr int kInputA = 0;

class XyExportTest : public testing::PageFixture {
 protected:
  XyExportTest() : page(*form->xyRecorder) {
    page.ComboBoxXYX->setCurrentIndex(kBMinusA);
    page.ComboBoxXYY->setCurrentIndex(kInputA);
    page.readAnalog = [this](int channel) { return channel == 1 ? a : b; };
  }
  QAction* Action(const char* name) { return page.xymenu->findChild<QAction*>(name); }

  XyRecorderPage& page;
  int a = 102;
  int b = 51;
};

TEST_F(XyExportTest, MenuAndButton) {
  ASSERT_NE(Action("xyAStext"), nullptr);
  EXPECT_EQ(Action("xyAStext")->text(), "Kopieren als Text");
  EXPECT_EQ(Action("xyASbitmap")->text(), "Kopieren als Bild");
  EXPECT_EQ(page.BitBtnXY->toolTip(), "Kopieren als Text\n+Strg Kopieren als Bild");
}

TEST_F(XyExportTest, CopyGivesVoltsWithNegativeDifferences) {
  page.BitBtnXY->click();  // nothing recorded yet
  EXPECT_NE(form->StatusText(), " Messdaten in der Zwischenablage");
  page.ButtonXY->click();
  a = 153;
  page.xytimerTimer();
  page.ButtonXY->click();
  page.BitBtnXY->click();
  EXPECT_EQ(ClipboardText(), "-1,00\t2,00\n-2,00\t3,00\n");
  EXPECT_EQ(ClipboardHtml(),
            "<table><tr><td>-1,00</td><td>2,00</td></tr>"
            "<tr><td>-2,00</td><td>3,00</td></tr></table>");
  EXPECT_EQ(form->StatusText(), " Messdaten in der Zwischenablage");

  ShiftKey(true, true);
  Action("xyAStext")->trigger();
  EXPECT_FALSE(page.xygrid->isHidden());
  EXPECT_TRUE(page.xyDiagram->isHidden());
  ShiftKey(true, false);

  modifiers = Qt::ControlModifier;
  QApplication::clipboard()->clear();
  page.BitBtnXY->click();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

TEST_F(XyExportTest, SlowRecordingWritesXyFileIntoTheChosenDirectory) {
  const fs::path dir = fs::temp_directory_path() / ("tarvik_xy_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  chosenDirectory = QString::fromStdString(dir.string());
  modifiers = Qt::ControlModifier;
  page.ButtonXY->click();
  EXPECT_EQ(messages, QStringList{chosenDirectory + "/"});
  modifiers = Qt::NoModifier;

  page.ButtonXY->click();  // "Mittel": a tick a second, each rewrites the file
  std::ifstream in(dir / "XY.txt");
  std::stringstream contents;
  contents << in.rdbuf();
  EXPECT_EQ(contents.str(), "-1,00\t2,00\n");
  fs::remove_all(dir);
  a = 0;
  page.xytimerTimer();
  EXPECT_EQ(form->StatusText(), " Datei-Fehler!");
}

}  // namespace
}  // namespace tarvik
