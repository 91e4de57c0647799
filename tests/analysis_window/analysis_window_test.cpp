// The analysis window: its menus and their state, runs overlaid in their colours with
// the right axes, columns switched on and off, zoom and typed ranges, the measuring
// tools and the projector look.
#include <QAction>
#include <QClipboard>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeWidget>

#include "tests/analysis_window/window_fixture.h"

namespace tarvik {
namespace {

using testing::AnalysisWindowTest;
using testing::Discharge;

// Collects the texts of a menu's actions. Separators have empty text, which is how the expected
// lists below mark them.
QStringList Captions(const QMenu* menu) {
  QStringList captions;
  for (const QAction* action : menu->actions()) captions << action->text();
  return captions;
}

// The window opens at a fixed size with three menus whose entries, separators included, must match
// exactly and in order.
TEST_F(AnalysisWindowTest, AResizableWindowWithItsMenus) {
  EXPECT_EQ(window.windowTitle(), "Tarvik – Auswertung");
  EXPECT_EQ(window.size(), QSize(1000, 650));
  EXPECT_TRUE(window.isWindow());
  const QList<QAction*> menus = window.menuBar()->actions();
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(Captions(menus[0]->menu()),
            (QStringList{"Öffnen …", "", "Versuch öffnen …", "Versuch speichern …",
                         "Als Vorlage speichern …", "Notizen …", "", "Ergebnisse kopieren",
                         "Diagramm kopieren", "", "Speichern als Bild …", "Speichern als Tabelle …",
                         "Als PDF speichern …", "Drucken …", "", "Schließen"}));
  EXPECT_EQ(Captions(menus[1]->menu()),
            (QStringList{"Alles zeigen", "Achsenbereich …", "", "Beamer", "Klasse zeigen …"}));
  EXPECT_EQ(
      Captions(menus[2]->menu()),
      (QStringList{"Zoomen", "Messwert", "Zwei Messwerte", "Bereich", "Tangente", "", "Anpassen",
                   "Anpassung entfernen", "", "Kalibrieren …", "Berechnete Spalte …"}));
}

// Without a run there is nothing to export; without a result nothing to copy.
TEST_F(AnalysisWindowTest, EntriesWaitForARunAndForResults) {
  // These actions need a run to act on, so they stay disabled until one is added; copying results
  // also waits for a first measurement.
  const std::vector<QAction*> needRun{window.copyChart, window.saveImage, window.saveWorkbook,
                                      window.savePdf,   window.print,     window.showAll,
                                      window.axisRanges};
  for (QAction* action : needRun) EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  EXPECT_FALSE(window.copyResults->isEnabled());
  window.AddRun(Discharge());
  for (QAction* action : needRun) EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  EXPECT_FALSE(window.copyResults->isEnabled());
  window.ChooseTool(AnalysisWindow::Tool::kValue);
  ClickAt(PixelOf(0, 0, 3));
  EXPECT_TRUE(window.copyResults->isEnabled());
  // No fit has been made, so removing one stays unavailable even though results exist.
  EXPECT_FALSE(window.removeFit->isEnabled());
}

TEST_F(AnalysisWindowTest, EachToolHasAKey) {
  const char* keys[] = {"Esc", "M", "W", "B", "T"};
  ASSERT_EQ(window.tools.size(), std::size(keys));
  for (std::size_t i = 0; i < window.tools.size(); ++i)
    EXPECT_EQ(window.tools[i]->shortcut(), QKeySequence(keys[i]));
  // Triggering one tool checks it and unchecks the tool at index 0, so the tools behave as an
  // exclusive group.
  window.tools[3]->trigger();
  EXPECT_TRUE(window.tools[3]->isChecked());
  EXPECT_FALSE(window.tools[0]->isChecked());
}

// Two runs share one name: the second is numbered in the run list, all four curves get distinct
// colours, and V takes the left axis while mA takes the right.
TEST_F(AnalysisWindowTest, RunsOverlaidInTheirOwnColoursAUnitPerAxis) {
  window.AddRun(Discharge());
  window.AddRun(Discharge());
  ASSERT_EQ(window.runList->count(), 2);
  EXPECT_EQ(window.runList->item(1)->text(), "TY-Schreiber (2)");
  QCustomPlot& plot = *window.plot;
  ASSERT_EQ(plot.plottableCount(), 4);
  QStringList names;
  std::set<QRgb> colours;
  for (int i = 0; i < 4; ++i) {
    names << plot.plottable(i)->name();
    colours.insert(plot.plottable(i)->pen().color().rgb());
  }
  EXPECT_EQ(names, (QStringList{"TY-Schreiber: U", "TY-Schreiber: I", "TY-Schreiber (2): U",
                                "TY-Schreiber (2): I"}));
  EXPECT_EQ(colours.size(), 4u);
  EXPECT_EQ(plot.xAxis->label(), "t in s");
  EXPECT_EQ(plot.yAxis->label(), "U in V");
  EXPECT_EQ(plot.yAxis2->label(), "I in mA");
  EXPECT_TRUE(plot.yAxis2->visible());
  EXPECT_EQ(plot.plottable(1)->valueAxis(), plot.yAxis2);
  EXPECT_TRUE(plot.legend->visible());
  // The chosen run's values in the table, headed with their units.
  EXPECT_EQ(window.table->model()->rowCount(), 21);
  EXPECT_EQ(window.table->model()->headerData(2, Qt::Horizontal).toString(), "I in mA");
  // Row 5 holds t = 0,5 s, written with a decimal comma.
  EXPECT_EQ(window.table->model()->index(5, 0).data().toString(), "0,5");
}

TEST_F(AnalysisWindowTest, ColumnsSwitchOnAndOff) {
  window.AddRun(Discharge());
  ASSERT_EQ(window.columnList->count(), 2);
  EXPECT_EQ(window.columnList->item(1)->text(), "I in mA");
  window.columnList->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(window.plot->plottableCount(), 1);
  EXPECT_FALSE(window.plot->yAxis2->visible());
  window.columnList->item(0)->setCheckState(Qt::Unchecked);
  window.columnList->item(1)->setCheckState(Qt::Checked);
  ASSERT_EQ(window.plot->plottableCount(), 1);
  EXPECT_EQ(window.plot->yAxis->label(), "I in mA");
}

// After a replot over 0 to 1, the tick labels must use commas; either 0,2 or 0,5 is accepted,
// since the plot chooses its own tick step.
TEST_F(AnalysisWindowTest, GermanNumbersOnTheAxes) {
  window.AddRun(Discharge());
  window.plot->xAxis->setRange(0, 1);
  window.plot->replot();
  const QVector<QString> labels = window.plot->xAxis->tickVectorLabels();
  EXPECT_TRUE(labels.contains("0,2") || labels.contains("0,5")) << labels.join(" ").toStdString();
  for (const QString& label : labels) EXPECT_FALSE(label.contains('.')) << label.toStdString();
}

TEST_F(AnalysisWindowTest, ShowAllAndTypedRanges) {
  window.AddRun(Discharge());
  // askAxisRanges stands in for the dialog: the lambda fills in the ranges and returns true, as if
  // the user confirmed.
  window.askAxisRanges = [](AxisRanges& ranges) {
    ranges = {0.5, 1.5, -1, 2};
    return true;
  };
  window.axisRanges->trigger();
  EXPECT_EQ(window.plot->xAxis->range(), QCPRange(0.5, 1.5));
  EXPECT_EQ(window.plot->yAxis->range(), QCPRange(-1, 2));
  // After the typed zoom, Show all must widen the view to at least 0 to 2 in x and up to 5 in y.
  window.showAll->trigger();
  EXPECT_LE(window.plot->xAxis->range().lower, 0);
  EXPECT_GE(window.plot->xAxis->range().upper, 2);
  EXPECT_GE(window.plot->yAxis->range().upper, 5);

  // A start equal to its end is rejected with a message instead of setting an empty range.
  window.askAxisRanges = [](AxisRanges& ranges) {
    ranges.xFrom = ranges.xTo;
    return true;
  };
  window.axisRanges->trigger();
  EXPECT_EQ(messages, QStringList{"Der Anfang eines Bereichs muss kleiner sein als sein Ende."});
}

// A box drawn with the right button zooms into it; the wheel zooms too.
TEST_F(AnalysisWindowTest, BoxAndWheelZoom) {
  window.AddRun(Discharge());
  QCustomPlot& plot = *window.plot;
  const QPointF from = PixelOf(0, 0, 5);
  const QPointF to = PixelOf(0, 0, 10);
  // Sends mouse events straight to the plot, so the drag does not depend on a real pointer.
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, plot.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &event);
  };
  // Press, move and release with the right button draw a box from sample 5 to sample 10, and the x
  // range must land near their times, 0,5 and 1,0.
  send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
  send(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
  EXPECT_NEAR(plot.xAxis->range().lower, 0.5, 0.02);
  EXPECT_NEAR(plot.xAxis->range().upper, 1.0, 0.02);

  const double before = plot.xAxis->range().size();
  // A vertical wheel delta of 120, one notch, zooms in, so the x range must shrink.
  QWheelEvent wheel(to, plot.mapToGlobal(to), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&plot, &wheel);
  EXPECT_LT(plot.xAxis->range().size(), before);
}

// The cursor lands on the sample nearest in time, wherever the mouse is above or below.
TEST_F(AnalysisWindowTest, MesswertSnapsToTheSnapToSample) {
  window.AddRun(Discharge());
  window.ChooseTool(AnalysisWindow::Tool::kValue);
  // The click lands 40 pixels below and 3 to the right of sample 7, yet the cursor snaps to sample
  // 7, because time alone decides for a recording over time.
  ClickAt(PixelOf(0, 0, 7) + QPointF(3, 40));
  ASSERT_TRUE(window.Marks().value.has_value());
  EXPECT_EQ(window.Marks().value->index, 7u);
  const auto& result = window.Results().Latest(analysis::Tool::kValue);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->title, "Messwert: TY-Schreiber: U");
  EXPECT_EQ(result->rows[0].shown, "t = 0,7 s");
  EXPECT_EQ(result->rows[1].shown, "U = 1,233 V");
  ASSERT_EQ(window.resultTree->topLevelItemCount(), 1);
  EXPECT_EQ(window.resultTree->topLevelItem(0)->child(1)->text(0), "U = 1,233 V");

  // The copied text carries more digits than the shown one, 1,23298 against 1,233, and leaves the
  // missing uncertainty as an empty cell.
  window.copyResults->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(),
            "Größe\tWert\tUnsicherheit\tEinheit\nMesswert: TY-Schreiber: U\nt\t0,7\t\ts\n"
            "U\t1,23298\t\tV\n");
}

TEST_F(AnalysisWindowTest, ZweiMesswerteMoveTheNearerCursor) {
  window.AddRun(Discharge());
  window.ChooseTool(AnalysisWindow::Tool::kTwoValues);
  // The first click places only one cursor, so no two-value result exists yet.
  ClickAt(PixelOf(0, 0, 2));
  EXPECT_FALSE(window.Results().Latest(analysis::Tool::kTwoValues).has_value());
  ClickAt(PixelOf(0, 0, 12));
  auto result = window.Results().Latest(analysis::Tool::kTwoValues);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->rows[0].shown, "Δt = 1 s");
  const auto& u = window.State().Runs()[0].columns[0].values;
  EXPECT_DOUBLE_EQ(result->rows[2].value, (u[12] - u[2]) / 1.0);
  EXPECT_EQ(result->rows[2].unit, "V/s");
  // A click near the second cursor moves it, and the first stays.
  ClickAt(PixelOf(0, 0, 11));
  result = window.Results().Latest(analysis::Tool::kTwoValues);
  // A click at sample 11 is nearer the second cursor at 12 than the first at 2, so only the second
  // moves and Δt becomes 0,9 s.
  EXPECT_EQ(window.Marks().first->index, 2u);
  EXPECT_EQ(window.Marks().second->index, 11u);
  EXPECT_EQ(result->rows[0].shown, "Δt = 0,9 s");
}

// While zooming and panning, a click measures nothing.
TEST_F(AnalysisWindowTest, TheZoomToolLeavesNoMarks) {
  // No tool was chosen, so the zoom tool is active and the click records neither a mark nor a
  // result.
  window.AddRun(Discharge());
  ClickAt(PixelOf(0, 0, 2));
  EXPECT_FALSE(window.Marks().value.has_value());
  EXPECT_TRUE(window.Results().Empty());
}

// Projector mode at least doubles the pen width and the tick font size and draws the axes in
// black; switching it off restores the original pen width exactly.
TEST_F(AnalysisWindowTest, ProjectorModeDrawsHeavierAndLarger) {
  window.AddRun(Discharge());
  const double width = window.plot->plottable(0)->pen().widthF();
  const int points = window.plot->xAxis->tickLabelFont().pointSize();
  window.projector->trigger();
  EXPECT_TRUE(window.projector->isChecked());
  EXPECT_GE(window.plot->plottable(0)->pen().widthF(), 2 * width);
  EXPECT_GE(window.plot->xAxis->tickLabelFont().pointSize(), 2 * points);
  EXPECT_EQ(window.plot->xAxis->basePen().color(), QColor(Qt::black));
  window.projector->trigger();
  EXPECT_EQ(window.plot->plottable(0)->pen().widthF(), width);
}

}  // namespace
}  // namespace tarvik
