/*
 * Tests the bit recorder tab on the simulated board: its start-up controls and designed names, a
 * run that stops itself after its point count, a continuous run that moves to a new file, a failed
 * first read, and copying as text, table and picture. Time comes from the fixture's fake clock,
 * and each tick is a direct call of the timer handler, so the QTimer never fires.
 */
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
  // The clock moves first, so the handler sees the new time.
  void Tick(int stepMs) {
    clock.ms += stepMs;
    page.DDTimerTimer();
  }
  QString Caption() const { return page.startStop->text(); }
};

TEST_F(BitPageTest, ControlsAtStart) {
  EXPECT_EQ(page.timeBase->count(), 23);
  EXPECT_EQ(page.timeBase->itemText(0), "   1 Sekunde");
  EXPECT_EQ(page.timeBase->currentIndex(), 3);
  EXPECT_EQ(page.continuous->text(), "&Dauer");
  EXPECT_EQ(page.chart->Ymax(), 8);
  EXPECT_EQ(page.chart->Ydiv(), 1);
  EXPECT_EQ(page.chart->CaptionY(), "Bit");
  EXPECT_EQ(page.chart->PopUpMenu(), page.menu);
  EXPECT_EQ(page.asText->text(), "Kopieren als Text");
  EXPECT_EQ(page.asBitmap->text(), "Kopieren als Bild");
}

TEST_F(BitPageTest, ControlsCarryTheirDesignedNamesAndPlaces) {
  testing::ExpectSharedNames(sheets, page,
                             {"PanelDD", "ddDiagram", "ddgrid", "ddmenu", "ddAStext", "ddASbitmap",
                              "ButtonDD", "BitBtnDD"});
  testing::ExpectDesignedNames(sheets, {{"ddtime", page.timeBase}, {"bitdauer", page.continuous}});
  EXPECT_EQ(page.startStop->geometry(), QRect(4, 9, 64, 27));
  EXPECT_EQ(page.copyButton->geometry(), QRect(240, 9, 27, 27));
}

TEST_F(BitPageTest, RunStartsStopsAndEndsOnItsPointLimit) {
  page.timeBase->setCurrentIndex(0);  // 50 points a second
  EXPECT_EQ(page.chart->Xmax(), 1);
  page.startStop->click();
  EXPECT_EQ(host.status, " Bit-Schreiber gestartet");
  EXPECT_EQ(Caption(), "&Stop");
  // 50 points a second give 1000 / 50 = 20 ms between ticks.
  EXPECT_EQ(timer.interval(), 20);
  int ticks = 0;
  while (Caption() == "&Stop" && ticks < 100) Tick(1), ++ticks;
  EXPECT_EQ(ticks, 50);
  EXPECT_EQ(page.Recorder().Count(), 50u);
  EXPECT_EQ(host.status, " Bit-Schreiber beendet");
  EXPECT_FALSE(timer.isActive());
}

TEST_F(BitPageTest, ContinuousRunStartsAgainWithANewFile) {
  page.timeBase->setCurrentIndex(0);
  page.continuous->setChecked(true);
  // The wall clock is fixed here and moved before the one-second tick, after which the run must go
  // on into a different file.
  clock.wall = 1700000000;
  page.startStop->click();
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
  // -1 makes the first read fail; 33 is what the next read returns.
  scripted.digital = {-1, 33};
  BitRecorderPage& onScripted = PageOn(scripted);
  onScripted.startStop->click();
  EXPECT_EQ(onScripted.Recorder().Count(), 0u);
  EXPECT_EQ(host.status, " Bit-Schreiber gestartet");
  onScripted.DDTimerTimer();
  ASSERT_EQ(onScripted.Recorder().Count(), 1u);
  EXPECT_EQ(onScripted.Recorder().Samples()[0].v, 33);
}

TEST_F(BitPageTest, CopyGivesTimesAndBytes) {
  page.startStop->click();
  Tick(1200);
  page.startStop->click();
  page.copyButton->click();
  // Each row is the time in seconds with a decimal comma, a tab, then the input byte, so 1200 ms
  // becomes 1,20.
  EXPECT_EQ(ClipboardText(), "0,00\t254\n1,20\t252\n");
  EXPECT_EQ(ClipboardHtml(),
            "<table><tr><td>0,00</td><td>254</td></tr><tr><td>1,20</td><td>252</td></tr></table>");
  EXPECT_EQ(host.status, " Messdaten in der Zwischenablage");

  // Copying as text with right Shift held shows the table in place of the chart.
  ShiftKey(true, true);
  page.asText->trigger();
  EXPECT_FALSE(page.grid->isHidden());
  EXPECT_TRUE(page.chart->isHidden());
  ShiftKey(true, false);

  host.ctrl = true;
  // Cleared first, so the image found afterwards must come from this trigger with Ctrl held.
  QApplication::clipboard()->clear();
  page.asBitmap->trigger();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

}  // namespace
}  // namespace tarvik
