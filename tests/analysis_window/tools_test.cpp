// The tools that use the analysis core: a drawn range gives the core's statistics and is
// shaded; the tangent is drawn with its slope; a chosen fit adds its curve and results,
// and removing it removes both; calibrated and calculated columns join the plot and the
// table; CSV files open as runs, also when dropped.
#include <QAction>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "analysis/fit.h"
#include "analysis/statistics.h"
#include "analysis/tangent.h"
#include "experiment/experiment_file.h"
#include "tests/analysis_window/window_fixture.h"

namespace tarvik {
namespace {

// The fixture holds one discharge run; U() is that run's first column as a series, which the core
// functions take.
class ToolsTest : public testing::AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    window.AddRun(testing::Discharge());
  }
  const analysis::Series U() const { return window.State().SeriesOf({0, 0}); }
};

TEST_F(ToolsTest, ARangeGivesTheCoresStatisticsAndIsShaded) {
  // Counted before drawing, so the shaded area can be found as the next plottable.
  const int curves = window.plot->plottableCount();
  // Drawn from sample 15 back to sample 5; the window stores the edges in ascending order.
  DrawRange(15, 5);  // drawn leftwards
  ASSERT_TRUE(window.Marks().range.has_value());
  const auto& result = window.Results().Latest(analysis::Tool::kRange);
  ASSERT_TRUE(result.has_value());
  const double from = window.Marks().range->from;
  const double to = window.Marks().range->to;
  EXPECT_LT(from, to);
  const auto expected = analysis::StatisticsOf(U(), from, to);
  ASSERT_TRUE(expected.has_value());
  // Samples 5 through 15 inclusive give 15 − 5 + 1 = 11.
  EXPECT_EQ(expected->n, 11u);
  EXPECT_EQ(result->rows[0].shown, "n = 11");
  // Finds a result row by name; a missing row adds a failure and returns 0.
  const auto value = [&](const std::string& name) {
    for (const analysis::ResultRow& row : result->rows)
      if (row.name == name) return row.value;
    ADD_FAILURE() << name;
    return 0.0;
  };
  // Exact equality holds only if the window takes these values from the same core call with the
  // same edges.
  EXPECT_EQ(value("Mittelwert"), expected->mean);
  EXPECT_EQ(value("Fläche"), expected->area);
  EXPECT_EQ(value("Standardabweichung"), expected->standardDeviation);
  // The shaded area under the range, and the range's two edges.
  ASSERT_EQ(window.plot->plottableCount(), curves + 1);
  EXPECT_NE(window.plot->plottable(curves)->brush().style(), Qt::NoBrush);
  // The two items are the range's left and right edges.
  EXPECT_EQ(window.plot->itemCount(), 2);
}

TEST_F(ToolsTest, TheTangentIsDrawnWithItsSlope) {
  window.ChooseTool(AnalysisWindow::Tool::kTangent);
  ClickAt(PixelOf(0, 0, 8));
  const auto& result = window.Results().Latest(analysis::Tool::kTangent);
  ASSERT_TRUE(result.has_value());
  // Mirrors the window's choice of half width: the smaller of the core's suggestion and a fixed
  // fraction of the visible x range, so the expected slope uses the same window.
  const double halfWidth =
      std::min(analysis::SuggestedTangentHalfWidth(U()),
               analysis::kTangentWindowFraction * window.plot->xAxis->range().size());
  const auto expected = analysis::TangentAt(U(), 8, halfWidth);
  ASSERT_TRUE(expected.has_value());
  // The third row is the slope, in volts per second because U is in V and t in s.
  EXPECT_EQ(result->rows[2].value, expected->slope);
  EXPECT_EQ(result->rows[2].unit, "V/s");
  // Any straight-line item counts as the drawn tangent.
  bool line = false;
  for (int i = 0; i < window.plot->itemCount(); ++i)
    line = line || qobject_cast<QCPItemStraightLine*>(window.plot->item(i)) != nullptr;
  EXPECT_TRUE(line);
}

TEST_F(ToolsTest, AFitNeedsARange) {
  EXPECT_FALSE(window.fit->isEnabled());
  DrawRange(0, 20);
  EXPECT_TRUE(window.fit->isEnabled());
  // One menu entry for each model the core offers.
  ASSERT_EQ(window.fitModels.size(), analysis::FitModels().size());
}

TEST_F(ToolsTest, AChosenFitAddsItsCurveAndResultsRemovingItRemovesBoth) {
  // Samples 0 to 20 cover t = 0 … 2 s, the whole run.
  DrawRange(0, 20);
  const int plottables = window.plot->plottableCount();
  Model("Exponentiell")->trigger();
  ASSERT_EQ(window.Results().Fits().size(), 1u);
  const analysis::FitMark& fit = window.Results().Fits()[0];
  EXPECT_EQ(fit.result.title, "Anpassung Exponentiell: TY-Schreiber: U");
  EXPECT_EQ(window.plot->plottableCount(), plottables + 1);
  // The curve over the range, at the values the core's fit gives.
  const auto core = analysis::Fit(analysis::FitKind::Exponential, U(), 0, 2);
  ASSERT_TRUE(core.fit.has_value());
  EXPECT_DOUBLE_EQ(fit.ys[100], analysis::Evaluate(*core.fit, fit.xs[100]));
  EXPECT_EQ(fit.xs.front(), 0);
  EXPECT_EQ(fit.xs.back(), 2);
  // The data follow U = 5·e^(−t/0.5 s) = 5·e^(−2t), so the second parameter comes out at −2.
  EXPECT_NEAR(core.fit->parameters[1].value, -2, 1e-9);
  // Its results in the side panel: the function first, then the parameters.
  QTreeWidgetItem* block =
      window.resultTree->topLevelItem(window.resultTree->topLevelItemCount() - 1);
  EXPECT_EQ(block->text(0), "Anpassung Exponentiell: TY-Schreiber: U");
  EXPECT_TRUE(block->child(0)->text(0).startsWith("U(t) = "))
      << block->child(0)->text(0).toStdString();
  EXPECT_TRUE(block->child(1)->text(0).startsWith("a = "))
      << block->child(1)->text(0).toStdString();

  Model("Linear")->trigger();
  ASSERT_EQ(window.Results().Fits().size(), 2u);
  EXPECT_EQ(window.plot->plottableCount(), plottables + 2);

  // The list is shown anew with each fit: the exponential is now the last but one.
  block = window.resultTree->topLevelItem(window.resultTree->topLevelItemCount() - 2);
  EXPECT_EQ(block->text(0), "Anpassung Exponentiell: TY-Schreiber: U");
  // Selecting a row inside a fit's block enables removing that fit.
  window.resultTree->setCurrentItem(block->child(1));
  ASSERT_TRUE(window.removeFit->isEnabled());
  window.removeFit->trigger();
  ASSERT_EQ(window.Results().Fits().size(), 1u);
  EXPECT_EQ(window.Results().Fits()[0].result.title, "Anpassung Linear: TY-Schreiber: U");
  EXPECT_EQ(window.plot->plottableCount(), plottables + 1);
}

TEST_F(ToolsTest, AFitThatCannotWorkSaysWhy) {
  // Samples 3 and 4 give two points, too few for a quadratic.
  DrawRange(3, 4);  // two samples
  Model("Quadratisch")->trigger();
  EXPECT_EQ(messages, QStringList{"Zu wenige Messpunkte für diese Funktion"});
  EXPECT_TRUE(window.Results().Fits().empty());
}

TEST_F(ToolsTest, ACalibratedColumnJoinsThePlotAndTheTable) {
  window.askCalibration = [](const analysis::Run& run, CalibrationRequest& request) {
    EXPECT_EQ(run.name, "TY-Schreiber");
    request.column = 0;
    // The two points map 0 V to 0 % and 5 V to 100 %, so U = 5 V at t = 0 becomes 100 %.
    request.calibration = {{0, 0}, {5, 100}, {"Ladung", "%"}};
    return true;
  };
  window.calibrate->trigger();
  const analysis::Run& run = window.State().Runs()[0];
  ASSERT_EQ(run.columns.size(), 3u);
  EXPECT_EQ(run.columns[2].quantity.name, "Ladung");
  EXPECT_DOUBLE_EQ(run.columns[2].values[0], 100);
  EXPECT_EQ(window.columnList->count(), 3);
  // The table has one more column than the column list because it also shows t.
  EXPECT_EQ(window.table->model()->columnCount(), 4);
  EXPECT_EQ(window.plot->plottableCount(), 3);
  // The new column goes onto the right axis beside I, and both labels are joined.
  EXPECT_EQ(window.plot->yAxis2->label(), "I in mA; Ladung in %");

  window.askCalibration = [](const analysis::Run&, CalibrationRequest& request) {
    // Both points have the input 1, so no line runs through them; the calibration is refused with
    // a message and no column is added.
    request.calibration = {{1, 0}, {1, 100}, {"T", "°C"}};
    return true;
  };
  window.calibrate->trigger();
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(window.State().Runs()[0].columns.size(), 3u);
}

TEST_F(ToolsTest, ACalculatedColumnOrTheFaultsPlace) {
  window.askFormula = [](const analysis::Run&, FormulaRequest& request) {
    request = {"U*I", {"P", "mW"}};
    return true;
  };
  window.calculate->trigger();
  const analysis::Run& run = window.State().Runs()[0];
  ASSERT_EQ(run.columns.size(), 3u);
  EXPECT_DOUBLE_EQ(run.columns[2].values[4], run.columns[0].values[4] * run.columns[1].values[4]);
  EXPECT_EQ(window.columnList->item(2)->text(), "P in mW");

  window.askFormula = [](const analysis::Run&, FormulaRequest& request) {
    // An unfinished formula gives a message and leaves the columns as they were.
    request = {"U*", {"Q", ""}};
    return true;
  };
  window.calculate->trigger();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_FALSE(messages[0].isEmpty());
  EXPECT_EQ(window.State().Runs()[0].columns.size(), 3u);
}

class OpenFilesTest : public testing::AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    ASSERT_NE(::mkdtemp(dir), nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  QString Write(const std::string& name, const std::string& text) {
    const std::string path = std::string(dir) + "/" + name;
    // Binary mode writes the byte-order mark and the CRLF line ends exactly as given.
    std::ofstream(path, std::ios::binary) << text;
    return QString::fromStdString(path);
  }
  char dir[32] = "/tmp/analysis-open-XXXXXX";
};

TEST_F(OpenFilesTest, ACsvFileBecomesARunAnUnreadableOneIsNamed) {
  // A UTF-8 byte-order mark, CRLF line ends, semicolons and decimal commas; "2,50" is read as 2.5.
  const QString good = Write("TY.csv", "\xEF\xBB\xBFt in s;A in V\r\n0,00;1,25\r\n0,50;2,50\r\n");
  const QString bad = Write("kaputt.csv", "t in s;A in V\r\n0,00;x\r\n");
  window.chooseFilesToOpen = [&] { return QStringList{good, bad}; };
  window.open->trigger();
  // The unreadable file gives a message, but the good one still opens.
  ASSERT_EQ(window.State().Runs().size(), 1u);
  EXPECT_EQ(window.State().Runs()[0].columns[0].values[1], 2.5);
  EXPECT_EQ(window.plot->yAxis->label(), "A in V");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Die Datei \"" + bad + "\" kann nicht geöffnet werden: "))
      << messages[0].toStdString();
}

TEST_F(OpenFilesTest, AnExperimentFileBringsItsRuns) {
  experiment::Experiment saved;
  saved.runs.push_back({testing::Discharge("Entladung"), "TY", {}});
  saved.runs.push_back({testing::Discharge("Ladung"), "TY", {}});
  const std::string path = std::string(dir) + "/versuch.tvx";
  // An empty return means the save succeeded.
  ASSERT_EQ(experiment::SaveExperiment(path, saved, experiment::Kind::kExperiment), "");
  const QString broken = Write("kaputt.tvx", "keine Datenbank");
  window.OpenFiles({QString::fromStdString(path), broken});
  ASSERT_EQ(window.State().Runs().size(), 2u);
  EXPECT_EQ(window.State().Runs()[1].name, "Ladung");
  EXPECT_EQ(window.State().Runs()[1].columns[0].values, saved.runs[1].run.columns[0].values);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_NE(messages[0].indexOf("kaputt.tvx"), -1) << messages[0].toStdString();
}

TEST_F(OpenFilesTest, ADroppedFileOpens) {
  const QString file = Write("messung.csv", "t;U\n0;1\n1;2\n");
  // The events do not take ownership of the MIME data, so it is deleted after both have been sent.
  auto* mime = new QMimeData;
  mime->setUrls({QUrl::fromLocalFile(file)});
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  // The enter event must be accepted for the window to receive the drop.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  delete mime;
  EXPECT_EQ(window.State().Runs().size(), 1u) << messages.join("\n").toStdString();
}

}  // namespace
}  // namespace tarvik
