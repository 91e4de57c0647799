/*
 * Tests the TY-Schreiber tab by calling its YTtimerTimer directly after Tick has moved the
 * fixture's fake clock, so the test chooses the elapsed time of each tick. The fixture's host
 * records status text, messages, the Ctrl state, the chosen directory and disconnects, and the
 * checks read these back along with labels, the chart, the table and the clipboard. Each run
 * stores a sample as soon as it starts, and each later tick stores one more until the run's time
 * is up. YtDataFileTest adds a per-process temporary directory and the 30-minute time base, so
 * that ticks write TY.txt.
 */
#include "recorders/yt_recorder_page.h"

#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "recorders/chart.h"
#include "tests/device/scripted_board.h"
#include "tests/recorder_pages/page_fixture.h"
#include "tests/recorders/recording_chart_canvas.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Index 0 of the time base list, a one-second run.
constexpr int kOneSecond = 0;
constexpr int kThirtyMinutes = 12;  // 1200 ms a sample: the first that writes files

// The file is read in binary mode, so line endings are compared exactly as written.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

class YtPageTest : public testing::RecorderPageFixture<YtRecorderPage> {
 protected:
  // Moves the fake clock first, then runs one timer tick, just as the timer would fire stepMs
  // later.
  void Tick(int stepMs) {
    clock.ms += stepMs;
    page.YTtimerTimer();
  }
  QString Caption() const { return page.startStop->text(); }
};

TEST_F(YtPageTest, ControlsAtStart) {
  EXPECT_EQ(page.timeBase->count(), 23);
  EXPECT_EQ(page.timeBase->currentText(), " 10 Sekunden");
  EXPECT_EQ(page.ytchannel->count(), 7);
  EXPECT_EQ(page.ytchannel->itemText(6), "(A*B)-Eingang");
  EXPECT_EQ(page.continuous->text(), "&Dauer");
  EXPECT_EQ(Caption(), "&Start");
  EXPECT_EQ(page.copyButton->toolTip(), "Kopieren als Text\n+Strg Kopieren als Bild");
  EXPECT_EQ(page.chart->Xmax(), 10);
  EXPECT_EQ(page.chart->Ymax(), 5);
  EXPECT_EQ(page.chart->CaptionX(), "s");
  EXPECT_EQ(page.chart->CaptionY(), "V");
  EXPECT_EQ(page.chart->PopUpMenu(), page.menu);
  EXPECT_TRUE(page.grid->isHidden());
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(sheets.findChild<QPushButton*>("ButtonYT"), page.startStop);
}

TEST_F(YtPageTest, ControlsCarryTheirDesignedNames) {
  testing::ExpectSharedNames(sheets, page,
                             {"PanelYT", "ytDiagram", "ytgrid", "ytmenu", "ytAStext", "ytASbitmap",
                              "ButtonYT", "BitBtnYT"});
  testing::ExpectDesignedNames(
      sheets,
      {{"Timeyt", page.timeBase}, {"ytdauer", page.continuous}, {"ytchannel", page.ytchannel}});
}

TEST_F(YtPageTest, ButtonClickStartsWithASampleAndStops) {
  page.startStop->click();
  EXPECT_EQ(Caption(), "&Stop");
  EXPECT_EQ(host.status, " TY-Schreiber gestartet");
  EXPECT_TRUE(timer.isActive());
  // At the default 10-second time base the timer fires every 20 ms.
  EXPECT_EQ(timer.interval(), 20);
  EXPECT_EQ(page.Recorder().Count(), 1u);
  EXPECT_EQ(page.LabelYTA->text(), "A: 4.98");
  // One tick before the stop: the start sample plus this one make the two counted after stopping.
  Tick(20);
  page.startStop->click();
  EXPECT_EQ(Caption(), "&Start");
  EXPECT_EQ(host.status, " TY-Schreiber beendet");
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(page.Recorder().Count(), 2u);
}

TEST_F(YtPageTest, SingleRunStopsWhenItsTimeIsUp) {
  page.timeBase->setCurrentIndex(kOneSecond);
  page.startStop->click();
  int ticks = 0;
  while (Caption() == "&Stop" && ticks < 100) Tick(25), ++ticks;
  // 40 ticks of 25 ms reach 1000 ms; the start sample and ticks 1 to 39 give 40 samples, and the
  // 40th tick ends the run without storing one.
  EXPECT_EQ(ticks, 40);
  EXPECT_EQ(host.status, " TY-Schreiber beendet");
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(page.Recorder().Count(), 40u);
}

// Ctrl held by chance when a run ends: the run still ends, no dialog opens. A new time
// base chosen while running changes the end test, not the interval.
TEST_F(YtPageTest, RunEndIgnoresCtrlAndTimeBaseChangeKeepsTheInterval) {
  page.startStop->click();
  page.timeBase->setCurrentIndex(kOneSecond);
  // The interval stays at the 20 ms set at start for the 10-second base.
  EXPECT_EQ(timer.interval(), 20);
  host.ctrl = true;
  // A single tick 1000 ms after the start reaches the new one-second end.
  Tick(1000);
  EXPECT_EQ(Caption(), "&Start");
  EXPECT_FALSE(timer.isActive());
  EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(YtPageTest, ContinuousRunRestartsWithNewFileAndDrivesTheRamp) {
  page.timeBase->setCurrentIndex(kOneSecond);
  page.continuous->setChecked(true);
  // The wall clock is fixed because the file name depends on it.
  clock.wall = 1700000000;
  page.startStop->click();
  const std::string firstFile = page.Recorder().File();
  // The name is "TY", then 14 characters, then ".txt".
  EXPECT_EQ(firstFile.size(), std::string("TY").size() + 14 + std::string(".txt").size());
  Tick(500);
  EXPECT_EQ(layer.LastAnalogOut(), 128);  // 500 ms of 1000: 127.5, the half to even
  // Moving the wall clock on gives the restarted run a different file name.
  clock.wall += 2;
  Tick(500);  // the run's time is up
  EXPECT_EQ(Caption(), "&Stop");
  EXPECT_TRUE(timer.isActive());
  EXPECT_NE(page.Recorder().File(), firstFile);
  EXPECT_EQ(page.Recorder().Count(), 1u);  // the new run's first sample
}

// A board that falls silent: the tick drops the connection and stores nothing; the
// run goes on with the next source.
TEST_F(YtPageTest, FailedReadDisconnectsAndStoresNothing) {
  testing::ScriptedBoard scripted;
  // The start reads 100, the first tick's read of A fails, and the second tick's read gives 110.
  scripted.a = {100, -1, 110};
  YtRecorderPage& onScripted = PageOn(scripted);
  onScripted.startStop->click();
  scripted.time.ms += 20;
  onScripted.YTtimerTimer();
  EXPECT_EQ(host.disconnects, 1);
  EXPECT_EQ(onScripted.Recorder().Count(), 1u);
  EXPECT_TRUE(timer.isActive());
  scripted.time.ms += 20;
  onScripted.YTtimerTimer();
  ASSERT_EQ(onScripted.Recorder().Count(), 2u);
  EXPECT_EQ(onScripted.Recorder().Samples()[1].A, 110);
  // The stored time is that of the second tick, 40 ms; the failed tick at 20 ms leaves a gap.
  EXPECT_EQ(onScripted.Recorder().Samples()[1].t, 40);
}

TEST_F(YtPageTest, CopyButtonPutsTextAndHtmlOnTheClipboard) {
  page.copyButton->click();  // nothing recorded: nothing happens
  EXPECT_NE(host.status, " Messdaten in der Zwischenablage");
  page.startStop->click();
  Tick(20);
  page.startStop->click();
  page.copyButton->click();
  // Decimal commas, tab-separated time and A; the B column stays empty while only A is shown.
  EXPECT_EQ(ClipboardText(), "0,00\t4,98\t\n0,02\t4,98\t\n");
  EXPECT_EQ(ClipboardHtml(),
            "<table><tr><td>0,00</td><td>4,98</td><td></td></tr>"
            "<tr><td>0,02</td><td>4,98</td><td></td></tr></table>");
  EXPECT_EQ(host.status, " Messdaten in der Zwischenablage");
  EXPECT_EQ(page.grid->model()->rowCount(), 2);
  EXPECT_EQ(page.grid->model()->index(1, 1).data().toString(), "4,98");

  page.ytchannel->setCurrentIndex(3);  // the table keeps raw A and B
  page.asText->trigger();
  EXPECT_EQ(ClipboardText(), "0,00\t4,98\t4,98\n0,02\t4,98\t4,98\n");
}

TEST_F(YtPageTest, CtrlCopiesThePictureWithoutMessage) {
  page.startStop->click();
  page.startStop->click();
  QApplication::clipboard()->setText("before");
  host.ctrl = true;
  page.copyButton->click();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  EXPECT_EQ(QApplication::clipboard()->image().size(), page.chart->size());
  EXPECT_EQ(host.status, " TY-Schreiber beendet");
}

TEST_F(YtPageTest, RightShiftSwapsChartAndTable) {
  page.startStop->click();
  page.startStop->click();
  // ShiftKey takes which Shift key and whether it is down.
  ShiftKey(false, true);  // left Shift changes nothing
  page.copyButton->click();
  EXPECT_TRUE(page.grid->isHidden());
  ShiftKey(false, false);

  // With right Shift held, each copy click switches between chart and table; the first click also
  // copies the table as text.
  ShiftKey(true, true);
  page.copyButton->click();
  EXPECT_FALSE(page.grid->isHidden());
  EXPECT_TRUE(page.chart->isHidden());
  EXPECT_EQ(ClipboardText(), "0,00\t4,98\t\n");
  page.copyButton->click();
  EXPECT_TRUE(page.grid->isHidden());
  EXPECT_FALSE(page.chart->isHidden());
  ShiftKey(true, false);
  // Once right Shift is released, a copy click leaves the table hidden.
  page.copyButton->click();
  EXPECT_TRUE(page.grid->isHidden());
}

TEST_F(YtPageTest, CtrlStartChoosesTheSaveDirectory) {
  host.ctrl = true;
  page.startStop->click();  // cancelled: still none
  host.chosenDirectory = "/tmp/messungen";
  page.startStop->click();
  // A cancelled choice still reports a message, with an empty path; the second choice is stored
  // with a trailing slash.
  EXPECT_EQ(host.messages, (QStringList{"", "/tmp/messungen/"}));
  EXPECT_EQ(saveDirectory.Path(), "/tmp/messungen/");
  EXPECT_EQ(Caption(), "&Start");
  EXPECT_FALSE(timer.isActive());
}

class YtDataFileTest : public YtPageTest {
 protected:
  YtDataFileTest() {
    // The process id keeps concurrent test processes out of each other's directory, and remove_all
    // clears anything left from an earlier run.
    dir = fs::temp_directory_path() / ("tarvik_yt_page_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    page.timeBase->setCurrentIndex(kThirtyMinutes);
  }
  ~YtDataFileTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(YtDataFileTest, SlowTicksRewriteTheFileOnlyOnceADirectoryIsChosen) {
  page.startStop->click();
  EXPECT_EQ(host.status, " TY-Schreiber gestartet");
  // No directory has been chosen yet, so nothing is written.
  EXPECT_TRUE(fs::is_empty(dir));

  saveDirectory.Choose(dir.string());
  Tick(1200);
  // Each slow tick rewrites the whole file: the sample at 0,00 s and the one at 1,20 s.
  EXPECT_EQ(ReadFile(dir / "TY.txt"), "0,00\t4,98\t\n1,20\t4,94\t\n");
  EXPECT_EQ(host.status, " TY-Schreiber gestartet");

  fs::remove_all(dir);  // the stick is pulled: the run goes on and says so each tick
  Tick(1200);
  EXPECT_EQ(host.status, " Datei-Fehler!");
  EXPECT_TRUE(timer.isActive());
  // The failed write does not stop storing: the start sample and two ticks make 3.
  EXPECT_EQ(page.Recorder().Count(), 3u);
}

TEST_F(YtDataFileTest, CtrlHeldDuringATickStillWritesTheFile) {
  saveDirectory.Choose(dir.string());
  page.startStop->click();
  host.ctrl = true;
  Tick(1200);
  EXPECT_EQ(ReadFile(dir / "TY.txt"), "0,00\t4,98\t\n1,20\t4,94\t\n");
}

// A repaint draws every stored segment again: on "A und B-Eingang" the curve of B in
// the highlight colour, then A in red, each curve with one drawing call.
TEST_F(YtPageTest, RepaintRedrawsTheStoredSamples) {
  page.ytchannel->setCurrentIndex(2);
  page.startStop->click();
  Tick(20);
  Tick(20);
  testing::RecordingChartCanvas canvas;
  page.chart->UseCanvas(&canvas);
  page.chart->Paint();
  page.chart->UseCanvas(nullptr);
  const std::string highlight = "pen " + std::to_string(kHighlight);
  const std::string red = "pen " + std::to_string(kPureRed);
  std::vector<std::pair<std::string, int>> curves;  // pen, lines drawn with it
  for (const std::string& call : canvas.calls) {
    if (call == highlight || call == red) curves.push_back({call, 0});
    // Counts the lines drawn after each pen change, crediting them to the curve that pen began.
    if (call.rfind("line ", 0) == 0 && !curves.empty()) ++curves.back().second;
  }
  EXPECT_EQ(curves, (std::vector<std::pair<std::string, int>>{{highlight, 2}, {red, 2}}));
  EXPECT_EQ(canvas.batches, 2);
}

TEST_F(YtPageTest, ChannelAndVoltageOptionSetTheValueAxis) {
  page.ytchannel->setCurrentIndex(6);
  // A*B is a product of volts: V², up to 5 × 5 = 25.
  EXPECT_EQ(page.chart->CaptionY(), "V²");
  EXPECT_DOUBLE_EQ(page.chart->Ymax(), 25);
  page.ytchannel->setCurrentIndex(3);
  EXPECT_EQ(page.chart->CaptionY(), "V");
  EXPECT_DOUBLE_EQ(page.chart->Ymin(), -5);
  EXPECT_DOUBLE_EQ(page.chart->Ymax(), 5);
  host.countsPerVolt = 255 / 3.3;
  page.ApplyVoltageScale(true);
  // With 255/3.3 counts per volt the value axis tops out at 3.5 V in 0.5 V steps.
  EXPECT_DOUBLE_EQ(page.chart->Ymax(), 3.5);
  EXPECT_DOUBLE_EQ(page.chart->Ydiv(), 0.5);
  page.timeBase->setCurrentIndex(kThirtyMinutes);
  // 30 minutes is 1800 s, shown in 200 s divisions.
  EXPECT_EQ(page.chart->Xmax(), 1800);
  EXPECT_EQ(page.chart->Xdiv(), 200);
}

}  // namespace
}  // namespace tarvik
