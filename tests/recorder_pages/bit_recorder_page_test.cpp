#include "recorders/bit_recorder_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "recorders/chart.h"
#include "tests/device/scripted_board.h"
#include "tests/recorder_pages/page_fixture.h"

namespace tarvik {
namespace {

class BitPageTest : public testing::RecorderPageFixture<BitRecorderPage> {
 protected:
  void Tick(int stepMs) {
    clock.ms += stepMs;
    page.DDTimerTimer();
  }
  QString Caption() const { return page.ButtonDD->text(); }
};

TEST_F(BitPageTest, ControlsAtStart) {
  EXPECT_EQ(page.ddtime->count(), 23);
  EXPECT_EQ(page.ddtime->itemText(0), "   1 Sekunde");
  EXPECT_EQ(page.ddtime->currentIndex(), 3);
  EXPECT_EQ(page.bitdauer->text(), "&Dauer");
  EXPECT_EQ(page.ddDiagram->Ymax(), 8);
  EXPECT_EQ(page.ddDiagram->Ydiv(), 1);
  EXPECT_EQ(page.ddDiagram->CaptionY(), "Bit");
  EXPECT_EQ(page.ddDiagram->PopUpMenu(), page.ddmenu);
  EXPECT_EQ(page.ddAStext->text(), "Kopieren als Text");
  EXPECT_EQ(page.ddASbitmap->text(), "Kopieren als Bild");
}

TEST_F(BitPageTest, RunStartsStopsAndEndsOnItsPointLimit) {
  page.ddtime->setCurrentIndex(0);  // 50 points a second
  EXPECT_EQ(page.ddDiagram->Xmax(), 1);
  page.ButtonDD->click();
  EXPECT_EQ(host.status, " Bit-Schreiber gestartet");
  EXPECT_EQ(Caption(), "&Stop");
  EXPECT_EQ(timer.interval(), 20);
  int ticks = 0;
  while (Caption() == "&Stop" && ticks < 100) Tick(1), ++ticks;
  EXPECT_EQ(ticks, 50);
  EXPECT_EQ(page.Recorder().Count(), 50u);
  EXPECT_EQ(host.status, " Bit-Schreiber beendet");
  EXPECT_FALSE(timer.isActive());
}

TEST_F(BitPageTest, ContinuousRunStartsAgainWithANewFile) {
  page.ddtime->setCurrentIndex(0);
  page.bitdauer->setChecked(true);
  clock.wall = 1700000000;
  page.ButtonDD->click();
  const std::string firstFile = page.Recorder().File();
  EXPECT_EQ(firstFile.substr(0, 2), "DD");
  clock.wall += 5;
  Tick(1000);
  EXPECT_EQ(Caption(), "&Stop");
  EXPECT_TRUE(timer.isActive());
  EXPECT_NE(page.Recorder().File(), firstFile);
}

// The status is set after the first tick, so a failed first read still ends with it.
TEST_F(BitPageTest, FailedFirstReadStillReportsTheStart) {
  testing::ScriptedBoard scripted;
  scripted.digital = {-1, 33};
  BitRecorderPage& onScripted = PageOn(scripted);
  onScripted.ButtonDD->click();
  EXPECT_EQ(onScripted.Recorder().Count(), 0u);
  EXPECT_EQ(host.status, " Bit-Schreiber gestartet");
  onScripted.DDTimerTimer();
  ASSERT_EQ(onScripted.Recorder().Count(), 1u);
  EXPECT_EQ(onScripted.Recorder().Samples()[0].v, 33);
}

TEST_F(BitPageTest, CopyGivesTimesAndBytes) {
  page.ButtonDD->click();
  Tick(1200);
  page.ButtonDD->click();
  page.BitBtnDD->click();
  EXPECT_EQ(ClipboardText(), "0,00\t254\n1,20\t252\n");
  EXPECT_EQ(ClipboardHtml(),
            "<table><tr><td>0,00</td><td>254</td></tr><tr><td>1,20</td><td>252</td></tr></table>");
  EXPECT_EQ(host.status, " Messdaten in der Zwischenablage");

  ShiftKey(true, true);
  page.ddAStext->trigger();
  EXPECT_FALSE(page.ddgrid->isHidden());
  EXPECT_TRUE(page.ddDiagram->isHidden());
  ShiftKey(true, false);

  host.ctrl = true;
  QApplication::clipboard()->clear();
  page.ddASbitmap->trigger();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

}  // namespace
}  // namespace tarvik
