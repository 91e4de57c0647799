// The analysis window's plot: a replot after a pan or a zoom with 10 000, 100 000 and
// 1 000 000 points in view, in the window at its start size (offscreen); a fit from the
// toolbar to its curve on screen; a 100 000-row CSV file to the first frame.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "analysis_window/analysis_window.h"
#include "analysis_window/plot_view.h"

namespace tarvik {
namespace {

// A noisy oscillation over 10 s, as a Y-t recording gives it; damped unless asked not to be.
analysis::Run Oscillation(std::size_t points, bool damped = true) {
  analysis::Run run{"TY-Schreiber", "TY", 0, {{"t", "s"}, {}}, {{{"U", "V"}, {}}}};
  run.x.values.reserve(points);
  run.columns[0].values.reserve(points);
  for (std::size_t i = 0; i < points; ++i) {
    const double t = 10.0 * i / points;
    run.x.values.push_back(t);
    run.columns[0].values.push_back(2.5 + 2 * (damped ? std::exp(-t / 4) : 1) * std::sin(6 * t) +
                                    0.02 * std::sin(977.0 * i));
  }
  return run;
}

struct ShownWindow {
  explicit ShownWindow(std::size_t points, bool damped = true) {
    window.showMessage = [this](const QString& text) { message = text; };
    window.AddRun(Oscillation(points, damped));
    window.show();
    QApplication::processEvents();
  }
  AnalysisWindow window;
  QString message;
};

void BM_ReplotAfterPan(benchmark::State& state) {
  ShownWindow shown(state.range(0));
  QCustomPlot& plot = *shown.window.plot;
  const QCPRange all = plot.xAxis->range();
  double shift = 0;
  for (auto _ : state) {
    shift = shift == 0 ? all.size() * 0.001 : 0;  // everything stays in view
    plot.xAxis->setRange(all.lower + shift, all.upper + shift);
    plot.replot(QCustomPlot::rpImmediateRefresh);
  }
}
BENCHMARK(BM_ReplotAfterPan)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_ReplotAfterZoom(benchmark::State& state) {
  ShownWindow shown(state.range(0));
  QCustomPlot& plot = *shown.window.plot;
  const QCPRange all = plot.xAxis->range();
  bool in = false;
  for (auto _ : state) {
    in = !in;
    plot.xAxis->setRange(in ? QCPRange(all.lower + all.size() * 0.001, all.upper) : all);
    plot.replot(QCustomPlot::rpImmediateRefresh);
  }
}
BENCHMARK(BM_ReplotAfterZoom)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// "Anpassen" on a range of 10 000 points to its curve on screen: the fit, its results in the
// side panel and the replot. Each round removes the fit again.
void BM_FitToCurveOnScreen(benchmark::State& state, const char* model) {
  ShownWindow shown(state.range(0), false);
  AnalysisWindow& window = shown.window;
  QCustomPlot& plot = *window.plot;
  window.ChooseTool(AnalysisWindow::Tool::kRange);
  const QRect area = plot.axisRect()->rect();
  window.PressAt(QPointF(area.left() + 1, area.center().y()));
  window.ReleaseAt(QPointF(area.right() - 1, area.center().y()));
  QAction* fit = nullptr;
  for (QAction* action : window.fitModels)
    if (action->text().startsWith(model)) fit = action;
  for (auto _ : state) {
    fit->trigger();
    plot.replot(QCustomPlot::rpImmediateRefresh);
    state.PauseTiming();
    window.resultTree->setCurrentItem(
        window.resultTree->topLevelItem(window.resultTree->topLevelItemCount() - 1));
    window.removeFit->trigger();
    state.ResumeTiming();
  }
  if (!shown.message.isEmpty()) state.SkipWithError(qPrintable(shown.message));
}
BENCHMARK_CAPTURE(BM_FitToCurveOnScreen, Linear, "Linear")
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FitToCurveOnScreen, Sine, "Sinus")->Arg(10'000)->Unit(benchmark::kMillisecond);

// A file of Tarvik's own spreadsheet export with 100 000 rows, opened in a new window
// until its first frame is drawn.
void BM_OpenCsvToFirstFrame(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("TY.csv");
  {
    const analysis::Run run = Oscillation(state.range(0));
    std::ofstream file(path.toStdString(), std::ios::binary);
    file << "\xEF\xBB\xBF\"t in s\";\"A in V\"\r\n";
    for (std::size_t i = 0; i < run.x.values.size(); ++i) {
      std::string row =
          std::to_string(run.x.values[i]) + ";" + std::to_string(run.columns[0].values[i]) + "\r\n";
      std::replace(row.begin(), row.end(), '.', ',');
      file << row;
    }
  }
  for (auto _ : state) {
    AnalysisWindow window;
    window.OpenFiles({path});
    window.show();
    window.plot->replot(QCustomPlot::rpImmediateRefresh);
    if (window.State().Runs().size() != 1) state.SkipWithError("the file was not read");
  }
}
BENCHMARK(BM_OpenCsvToFirstFrame)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvik
