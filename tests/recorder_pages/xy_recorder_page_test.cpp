// The "XY-Schreiber" tab on its own, over a simulation on a clock the test sets. At
// time 0 both simulated inputs read 254; the clock moves them.
#include "recorders/xy_recorder_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>

#include "device/device_layer.h"
#include "recorders/chart.h"
#include "tests/pages/page_test.h"
#include "tests/recorder_pages/page_fixture.h"
#include "tests/recorders/recording_chart_canvas.h"
#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

// Fixture for the page on its own, with its board's analog reads routed through a simulation on
// the test's clock; the chart is painted once before any test acts on it.
class XyRecorderPageTest : public testing::PageTest<XyRecorderPage> {
 protected:
  XyRecorderPageTest() {
    // Every analog read goes through the simulation, so setting clock.ms is how a test changes
    // what the inputs show.
    board.analog = [this](int channel) { return simulation.ReadAnalog(channel); };
    chart = page->chart;
    chart->Paint();
  }
  // Inputs that change at every read, so every tick moves the pen.
  void MovingInputs() {
    // Only reads of channel 1 advance the counter: channel 1 yields 0, 1, 2, … wrapping at 256,
    // and the other channel yields the number of completed wraps, so consecutive ticks step X by
    // one count while Y stays 0 for the first 256 reads of channel 1.
    board.analog = [this](int channel) { return channel == 1 ? reads++ % 256 : reads / 256; };
  }
  QString Status() const { return host.status; }
  template <typename T>
  T* Find(const char* name) {
    // The search is by object name below the sheet; a missing name fails the check with that name
    // attached and the helper returns nullptr.
    T* found = sheet.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  testing::FakeClock clock;
  // The simulation takes its time from the fake clock, so no real time passes between ticks.
  DeviceLayer simulation{clock, std::make_unique<NoI2cBus>()};
  TDiagramm* chart = nullptr;
  // How many times channel 1 has been read since MovingInputs replaced the board's reader.
  int reads = 0;
};

TEST_F(XyRecorderPageTest, ControlsStartAsDesigned) {
  EXPECT_EQ(Find<QPushButton>("ButtonXY")->text(), "&Start");
  EXPECT_EQ(Find<QPushButton>("ButtonXY")->size(), QSize(56, 53));
  EXPECT_EQ(Find<QPushButton>("BitBtnXY")->size(), QSize(32, 53));
  const QStringList combinations = {"A-Eingang", "B-Eingang", "(A-B)-Eingang", "(B-A)-Eingang",
                                    "(A+B)-Eingang"};
  for (const char* name : {"ComboBoxXYX", "ComboBoxXYY"}) {
    QStringList items;
    for (int i = 0; i < Find<QComboBox>(name)->count(); ++i)
      items << Find<QComboBox>(name)->itemText(i);
    EXPECT_EQ(items, combinations) << name;
  }
  EXPECT_EQ(page->ComboBoxXYX->currentIndex(), 0);
  EXPECT_EQ(page->ComboBoxXYY->currentIndex(), 1);
  EXPECT_EQ(page->ComboBoxXYY->maxVisibleItems(), 4);
  QStringList intervals;
  for (int i = 0; i < page->xytime->count(); ++i) intervals << page->xytime->itemText(i);
  EXPECT_EQ(intervals,
            QStringList({"Sehr Schnell", "Schnell", "Mittel", "Langsam", "Sehr Langsam"}));
  // Index 2 is "Mittel", which matches the 1000 ms interval checked next (see the interval table
  // in TickIntervalListSetsTheTimerWithoutStartingIt).
  EXPECT_EQ(Find<QComboBox>("xytime")->currentIndex(), 2);
  EXPECT_EQ(page->xytime->toolTip(), "Messfolge");
  EXPECT_EQ(timer.interval(), 1000);
  EXPECT_FALSE(timer.isActive());
  // The bar counts down the points still free in a recording and starts full, at 8192.
  EXPECT_EQ(Find<QProgressBar>("xybar")->maximum(), 8192);
  EXPECT_EQ(page->xybar->value(), 8192);
  EXPECT_EQ(Find<TDiagramm>("xyDiagram")->CaptionX(), "V");
  EXPECT_EQ(chart->CaptionY(), "V");
  // Both axes span 0 to 5 V before any combination is chosen.
  EXPECT_EQ(chart->Xmax(), 5);
  EXPECT_EQ(chart->Ymax(), 5);
  EXPECT_EQ(chart->PopUpMenu(), page->menu);
  EXPECT_EQ(Find<QLabel>("LabelTinte")->text(), "Tinte:");
  EXPECT_EQ(Find<QLabel>("LabelMessfolge")->text(), "Messfolge:");
  EXPECT_TRUE(page->Recorder().Points().empty());
}

TEST_F(XyRecorderPageTest, ControlsCarryTheirDesignedNames) {
  testing::ExpectSharedNames(sheet, *page,
                             {"PanelXY", "xyDiagram", "xygrid", "xymenu", "xyAStext", "xyASbitmap",
                              "ButtonXY", "BitBtnXY"});
  // Unlike the shared names, these names are checked against the page members that should carry
  // them.
  testing::ExpectDesignedNames(sheet, {{"SplitterXY", page->splitter},
                                       {"PanelXYControls", page->controls},
                                       {"xybar", page->xybar}});
  EXPECT_EQ(page->controls->height(), 70);
}

// Recording with inputs that do not move: the first point is only taken on the first tick after
// the chart has been repainted.
TEST_F(XyRecorderPageTest, StartWithSteadyInputsCountsFromTheTickAfterTheRepaint) {
  page->xytimerTimer();  // the cursor already follows the inputs
  page->startStop->click();
  EXPECT_EQ(page->startStop->text(), "&Stop");
  // Right after the click the status still shows 0, because no tick has run since the start.
  EXPECT_EQ(Status(), " Verbleibende XY-Messpunkte: 0");
  EXPECT_TRUE(page->Recorder().Points().empty());  // the position has not changed
  // 254 counts at 51 counts per volt gives 4.98 V.
  EXPECT_EQ(page->LabelX->text(), "4.98");
  EXPECT_TRUE(chart->RepaintRequested());

  chart->grab();  // the requested repaint wipes the cursor
  EXPECT_FALSE(page->Recorder().CursorDrawn());
  // Once the cursor has been wiped, this tick records the point even though the inputs are still
  // at 254.
  page->xytimerTimer();
  ASSERT_EQ(page->Recorder().Points().size(), 1u);
  EXPECT_EQ(page->Recorder().Points()[0].X, 254);
  // This first point does not take one off the bar; only later points do, as the 8191 after the
  // next change shows.
  EXPECT_EQ(page->xybar->value(), 8192);
  EXPECT_EQ(Status(), " Verbleibende XY-Messpunkte: 8192");

  page->xytimerTimer();  // steady: no point, the same ink
  EXPECT_EQ(page->Recorder().Points().size(), 1u);
  EXPECT_EQ(Status(), " Verbleibende XY-Messpunkte: 8192");

  // Moving the clock changes the simulated inputs, so the next tick has a new position to record.
  clock.ms = 5000;
  page->xytimerTimer();
  ASSERT_EQ(page->Recorder().Points().size(), 2u);
  // With X set to "A-Eingang", X is the raw reading of channel 1.
  EXPECT_EQ(page->Recorder().Points()[1].X, simulation.ReadAnalog(1));
  EXPECT_EQ(page->xybar->value(), 8191);
}

TEST_F(XyRecorderPageTest, NewPointsAreJoinedByALineInTheLineColour) {
  MovingInputs();
  page->startStop->click();
  // The recording canvas turns each drawing call of one tick into a string, in order, so the
  // sequence can be checked.
  testing::RecordingChartCanvas canvas;
  chart->UseCanvas(&canvas);
  page->xytimerTimer();
  chart->UseCanvas(nullptr);
  // Remove the old cursor, the line in copy mode, then the new cursor.
  const auto& calls = canvas.calls;
  const auto copy = std::find(calls.begin(), calls.end(), "mode copy");
  ASSERT_NE(copy, calls.end());
  EXPECT_EQ(*(copy + 1), "width 2");
  // The start click stored X = 0 and this tick stores X = 1 while Y stays 0; at 51 counts per
  // volt, the segment runs from 0 V to 1/51 V.
  EXPECT_EQ(*(copy + 3), "line " + std::to_string(chart->XPixel(0)) + "," +
                             std::to_string(chart->YPixel(0)) + "-" +
                             std::to_string(chart->XPixel(1 / 51.0)) + "," +
                             std::to_string(chart->YPixel(0)));
  EXPECT_EQ(*(copy + 4), "mode xor");
  // One segment plus four lines for each of the two cursor drawings: the erased one and the new
  // one.
  EXPECT_EQ(canvas.Drawn("line").size(), 1u + 4 + 4);
  // The tick leaves the canvas in copy mode, so drawing done later is not xored.
  EXPECT_EQ(calls.back(), "mode copy");
}

TEST_F(XyRecorderPageTest, TheLastPointFillsTheRecordingWithoutBeingCounted) {
  MovingInputs();
  page->startStop->click();  // the first point at once
  // The start click stored point 1, and these 8189 ticks store points 2 to 8190; the first point
  // does not count, so the bar reads 8192 − 8189 = 3.
  for (int i = 1; i < 8190; ++i) page->xytimerTimer();
  EXPECT_EQ(page->Recorder().Points().size(), 8190u);
  EXPECT_EQ(page->xybar->value(), 3);
  EXPECT_EQ(Status(), " Verbleibende XY-Messpunkte: 3");
  // This tick ends the recording instead of storing an 8191st point; the bar and the status keep
  // their last values.
  page->xytimerTimer();
  EXPECT_EQ(page->startStop->text(), "&Start");
  EXPECT_EQ(page->Recorder().Points().size(), 8190u);
  EXPECT_EQ(page->xybar->value(), 3);
  EXPECT_EQ(Status(), " Verbleibende XY-Messpunkte: 3");
  page->xytimerTimer();  // the cursor goes on without recording
  EXPECT_EQ(page->Recorder().Points().size(), 8190u);
}

TEST_F(XyRecorderPageTest, StopKeepsThePointsAndStartBeginsAfresh) {
  MovingInputs();
  page->startStop->click();
  // With moving inputs this tick stores a second point, so stopping has two points to keep.
  page->xytimerTimer();
  page->startStop->click();
  EXPECT_EQ(page->startStop->text(), "&Start");
  EXPECT_EQ(Status(), " XY-Schreiber beendet");
  EXPECT_EQ(page->xybar->maximum(), 0);  // busy
  EXPECT_EQ(page->Recorder().Points().size(), 2u);
  // After the stop, ticks still run but store nothing.
  page->xytimerTimer();
  EXPECT_EQ(page->Recorder().Points().size(), 2u);
  // A new start drops the old points, refills the bar and stores a first point at once, since the
  // inputs keep moving.
  page->startStop->click();
  EXPECT_EQ(page->xybar->maximum(), 8192);
  EXPECT_EQ(page->Recorder().Points().size(), 1u);
  EXPECT_EQ(page->xybar->value(), 8192);
}

TEST_F(XyRecorderPageTest, AFailedReadDisconnectsAndChangesNothingElse) {
  // The cursor is drawn and a recording is running before any read fails.
  page->xytimerTimer();
  page->startStop->click();
  const QImage before = chart->Image().copy();
  for (int failing : {1, 2}) {
    // The reader captures failing by reference, so each pass makes exactly one channel return -1
    // while the other reads 100.
    board.analog = [&](int channel) { return channel == failing ? -1 : 100; };
    host.status.clear();
    page->xytimerTimer();
    // Disconnects add up across passes: 1 after channel 1 fails, 2 after channel 2 fails.
    EXPECT_EQ(host.disconnects, failing) << failing;
    // The label keeps 4.98 V (254/51) from before the failure, and the unchanged image shows that
    // neither a point nor the cursor was drawn.
    EXPECT_EQ(page->LabelX->text(), "4.98");
    EXPECT_EQ(chart->Image(), before);
  }
}

TEST_F(XyRecorderPageTest, TheCursorMovesWithoutLeavingMarks) {
  // At 7000 ms the simulated inputs give a position other than the one at 2000 ms.
  clock.ms = 7000;
  page->xytimerTimer();
  const QImage cursorAlone = chart->Image().copy();
  // A full paint clears the cursor; the capture of the empty chart then shows that the cursor had
  // drawn something.
  chart->Paint();
  const QImage empty = chart->Image().copy();
  EXPECT_NE(empty, cursorAlone);
  clock.ms = 2000;
  // Moving the cursor away and back must give exactly the image with the cursor alone, so erasing
  // leaves no marks behind.
  page->xytimerTimer();
  clock.ms = 7000;
  page->xytimerTimer();
  EXPECT_EQ(chart->Image(), cursorAlone);
  page->xytimerTimer();  // steady: erased and drawn again in place
  EXPECT_EQ(chart->Image(), cursorAlone);
}

TEST_F(XyRecorderPageTest, ARepaintDuringARecordingLeavesNoStrayMarker) {
  MovingInputs();
  page->startStop->click();
  page->xytimerTimer();
  // A constant 100 on both channels differs from the moving inputs, so the next tick stores a
  // point.
  board.analog = [](int) { return 100; };
  chart->resize(400, 250);
  chart->grab();         // the repaint wipes the cursor of the last tick
  page->xytimerTimer();  // a new point, its line and a fresh cursor; nothing erased
  const QImage ticked = chart->Image().copy();
  // The same as the whole recording repainted with the one cursor on top.
  chart->Paint();
  chart->Canvas().SetPenMode(PenMode::Xor);
  chart->Point(100 / 51.0, 100 / 51.0);
  chart->Canvas().SetPenMode(PenMode::Copy);
  // Three points: the one from the start click, the one from the first tick, and the one at 100.
  EXPECT_EQ(page->Recorder().Points().size(), 3u);
  EXPECT_EQ(chart->Image(), ticked);
}

TEST_F(XyRecorderPageTest, RepaintRedrawsAllPointsAtTheCurrentScale) {
  MovingInputs();
  page->startStop->click();
  for (int i = 0; i < 4; ++i) page->xytimerTimer();
  testing::RecordingChartCanvas canvas;
  chart->UseCanvas(&canvas);
  chart->Paint();
  const auto last = canvas.Drawn("line").back();
  // Five points with X counts 0 to 4 are stored (start plus four ticks); the last segment joins
  // counts 3 and 4 at 51 counts per volt.
  EXPECT_EQ(last, "line " + std::to_string(chart->XPixel(3 / 51.0)) + "," +
                      std::to_string(chart->YPixel(0)) + "-" +
                      std::to_string(chart->XPixel(4 / 51.0)) + "," +
                      std::to_string(chart->YPixel(0)));
  // At 255/3.3 ≈ 77.3 counts per volt the axes shrink to 3.5 V in 0.5 V steps, so each count spans
  // more pixels.
  host.countsPerVolt = 255 / 3.3;  // 3.3 V: more pixels per count
  page->ApplyVoltageScale(true);
  EXPECT_EQ(chart->Xmax(), 3.5);
  EXPECT_EQ(chart->Ydiv(), 0.5);
  EXPECT_EQ(chart->Xdiv(), 0.5);
  canvas.calls.clear();
  chart->Paint();
  // The same stored counts, now divided by 255/3.3, land on new pixels, which shows that the
  // points are stored as counts and scaled when painted.
  EXPECT_EQ(canvas.Drawn("line").back(), "line " + std::to_string(chart->XPixel(3 / (255 / 3.3))) +
                                             "," + std::to_string(chart->YPixel(0)) + "-" +
                                             std::to_string(chart->XPixel(4 / (255 / 3.3))) + "," +
                                             std::to_string(chart->YPixel(0)));
  chart->UseCanvas(nullptr);
}

TEST_F(XyRecorderPageTest, CombinationListsSetTheAxisRanges) {
  page->ComboBoxXYX->setCurrentIndex(2);
  // A difference of two inputs can be negative, so that axis spans −5 to 5 V; the sum at index 4
  // spans 0 to 10 V.
  EXPECT_EQ(chart->Xmin(), -5);
  EXPECT_EQ(chart->Xmax(), 5);
  page->ComboBoxXYY->setCurrentIndex(4);
  EXPECT_EQ(chart->Ymin(), 0);
  EXPECT_EQ(chart->Ymax(), 10);
  // A = 200 and B = 50, so X = A − B = 150 counts and Y = A + B = 250 counts.
  board.analog = [](int channel) { return channel == 1 ? 200 : 50; };
  page->xytimerTimer();
  EXPECT_EQ(page->LabelX->text(), "2.94");  // 150 / 51
  EXPECT_EQ(page->LabelY->text(), "4.90");  // 250 / 51
}

TEST_F(XyRecorderPageTest, TickIntervalListSetsTheTimerWithoutStartingIt) {
  // The list maps indices 0 to 4 to 10, 100, 1000, 5000 and 60000 ms.
  const int expected[] = {10, 100, 1000, 5000, 60000};
  for (int i = 0; i < 5; ++i) {
    page->xytime->setCurrentIndex(i);
    EXPECT_EQ(timer.interval(), expected[i]);
  }
  EXPECT_FALSE(timer.isActive());
}

TEST_F(XyRecorderPageTest, SlowRecordingsKeepTheirDataFileUpToDate) {
  QTemporaryDir dir;
  // XY.txt is written into the chosen directory, here a temporary one removed with dir.
  saveDirectory.Choose(dir.path().toStdString());
  const std::filesystem::path file = dir.filePath("XY.txt").toStdString();
  MovingInputs();
  page->xytimerTimer();
  EXPECT_FALSE(std::filesystem::exists(file));  // not recording
  page->startStop->click();                     // "Mittel": written at every tick
  // remove returns true only if the file existed, so this shows the start wrote it; removing it
  // lets the next check see a fresh write.
  EXPECT_TRUE(std::filesystem::remove(file));
  board.analog = [](int) { return 100; };
  page->xytimerTimer();
  page->xytimerTimer();  // steady: written again
  EXPECT_TRUE(std::filesystem::remove(file));
  // At 100 ms ("Schnell") ticks write no file; at "Mittel" they do.
  page->xytime->setCurrentIndex(1);  // "Schnell": no file
  page->xytimerTimer();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(XyRecorderPageTest, CtrlOnStartChoosesTheSaveDirectoryOnly) {
  host.ctrl = true;
  host.chosenDirectory = "/tmp/messungen";
  page->startStop->click();
  // The chosen path is stored with a trailing slash and reported once in a message.
  EXPECT_EQ(saveDirectory.Path(), "/tmp/messungen/");
  EXPECT_EQ(host.messages, QStringList{"/tmp/messungen/"});
  // A Ctrl-click only chooses the directory; no recording starts.
  EXPECT_EQ(page->startStop->text(), "&Start");
}

// The window decides when the X-y timer runs.
using XyRecorderInWindowTest = testing::WindowTest;

TEST_F(XyRecorderInWindowTest, TimerRunsWhileTheTabIsShownOrARecordingRuns) {
  form->PageControl1->setCurrentIndex(static_cast<int>(Tab::kXy));
  // Showing the XY tab starts the timer, and switching to tab 2 stops it while nothing is
  // recording.
  EXPECT_TRUE(form->xytimer->isActive());
  form->PageControl1->setCurrentIndex(2);
  EXPECT_FALSE(form->xytimer->isActive());
  form->xyRecorder->startStop->click();  // started elsewhere: one tick, then it waits
  EXPECT_FALSE(form->xytimer->isActive());
  // After a tab change, the running recording keeps the timer on.
  form->PageControl1->setCurrentIndex(4);
  EXPECT_TRUE(form->xytimer->isActive());
  form->xyRecorder->startStop->click();  // stopped: runs on until the next tab change
  EXPECT_TRUE(form->xytimer->isActive());
  form->PageControl1->setCurrentIndex(1);
  EXPECT_FALSE(form->xytimer->isActive());
}

}  // namespace
}  // namespace tarvik
