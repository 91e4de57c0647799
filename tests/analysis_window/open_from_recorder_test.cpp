// "Auswerten …" in a recorder's chart menu opens the one analysis window of the main
// window; each further recording joins it as a run, with its recorder and settings.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <filesystem>
#include <fstream>

#include "analysis/plot_layout.h"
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
  RecordYt(4, 500);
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
  // The samples in seconds and volts, as the page shows them.
  const auto samples = yt.Recorder().Samples();
  ASSERT_EQ(run.x.values.size(), samples.size());
  ASSERT_EQ(run.x.values.size(), yt.Recorder().Count());
  ASSERT_GE(run.columns.size(), 2u);
  EXPECT_EQ(analysis::AxisTitle(run.x.quantity), "t in s");
  EXPECT_EQ(analysis::AxisTitle(run.columns[0].quantity), "A in V");
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_DOUBLE_EQ(run.x.values[i], samples[i].t / 1000.0);
    EXPECT_DOUBLE_EQ(run.columns[0].values[i], samples[i].A / form->CountsPerVolt());
  }
  // An experiment saved now says which recorder made the run, and with what settings.
  const experiment::StoredRun stored =
      window->Record().ToExperiment({}, window->State().Runs(), {}, std::nullopt).runs[0];
  EXPECT_EQ(stored.recorder, "TY");
  EXPECT_EQ(stored.settings[0], (std::pair<std::string, std::string>{
                                    "Zeitbasis", yt.timeBase->currentText().toStdString()}));

  yt.toAnalysis->trigger();
  EXPECT_EQ(form->analysisWindow, window);
  ASSERT_EQ(window->runList->count(), 2);
  EXPECT_EQ(window->runList->item(1)->text(), "TY-Schreiber (2)");
}

// "tarvik --auswerten DATEI …": the window opens with the files, the program file as before.
TEST_F(OpenFromRecorderTest, FilesNamedAfterAuswertenOpenAtStart) {
  char dir[] = "/tmp/auswerten-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string first = std::string(dir) + "/a.csv";
  const std::string second = std::string(dir) + "/b.csv";
  std::ofstream(first) << "t in s;U in V\n0;1\n1;2\n";
  std::ofstream(second) << "t in s;I in mA\n0;3\n1;4\n";
  TForm1 started(*layer,
                 {"--auswerten", QString::fromStdString(first), QString::fromStdString(second)});
  ASSERT_NE(started.analysisWindow, nullptr);
  EXPECT_TRUE(started.analysisWindow->isVisible());
  ASSERT_EQ(started.analysisWindow->State().Runs().size(), 2u);
  EXPECT_EQ(started.analysisWindow->State().Runs()[1].columns[0].quantity.name, "I");
  std::filesystem::remove_all(dir);

  TForm1 plain(*layer, {});
  EXPECT_EQ(plain.analysisWindow, nullptr);
}

}  // namespace
}  // namespace tarvik
