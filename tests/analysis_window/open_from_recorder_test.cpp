// "Auswerten …" in a recorder's chart menu opens the one analysis window of the main
// window; each further recording joins it as a run.
#include <QAction>
#include <QListWidget>
#include <QMenu>

#include "analysis_window/analysis_window.h"
#include "recorders/xy_recorder_page.h"
#include "recorders/yt_recorder_page.h"
#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

using OpenFromRecorderTest = testing::WindowTest;

TEST_F(OpenFromRecorderTest, EachRecordingJoinsTheOneWindow) {
  YtRecorderPage& yt = *form->ytRecorder;
  emit yt.menu->aboutToShow();
  EXPECT_FALSE(yt.toAnalysis->isEnabled());
  yt.StartStopClick();
  for (int tick = 0; tick < 4; ++tick) {
    clock.ms += 500;
    yt.YTtimerTimer();
  }
  yt.StartStopClick();
  emit yt.menu->aboutToShow();
  ASSERT_TRUE(yt.toAnalysis->isEnabled());
  EXPECT_EQ(form->analysisWindow, nullptr);
  yt.toAnalysis->trigger();

  AnalysisWindow* window = form->analysisWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isWindow());
  ASSERT_EQ(window->State().Runs().size(), 1u);
  const analysis::Run& run = window->State().Runs()[0];
  EXPECT_EQ(run.name, "TY-Schreiber");
  EXPECT_EQ(run.x.quantity.name, "t");
  EXPECT_EQ(run.x.values.size(), yt.Recorder().Count());

  yt.toAnalysis->trigger();
  EXPECT_EQ(form->analysisWindow, window);
  ASSERT_EQ(window->runList->count(), 2);
  EXPECT_EQ(window->runList->item(1)->text(), "TY-Schreiber (2)");
}

}  // namespace
}  // namespace tarvik
