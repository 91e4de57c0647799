#pragma once
// The analysis window shown offscreen at its start size, with recorded dialogs, and
// runs made up for the test.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QStringList>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/series.h"
#include "analysis_window/analysis_window.h"
#include "analysis_window/plot_view.h"

namespace tarvik::testing {

// A discharge over 0 … 2 s in steps of 0,1 s: U = 5 V · e^(−t/0,5 s), and I = U / 1 kΩ.
inline analysis::Run Discharge(const std::string& name = "TY-Schreiber") {
  analysis::Run run{name, "TY", 0, {{"t", "s"}, {}}, {{{"U", "V"}, {}}, {{"I", "mA"}, {}}}};
  for (int i = 0; i <= 20; ++i) {
    const double t = i / 10.0;
    const double u = 5 * std::exp(-t / 0.5);
    run.x.values.push_back(t);
    run.columns[0].values.push_back(u);
    run.columns[1].values.push_back(u);
  }
  return run;
}

class AnalysisWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.chooseFileToSave = [this](const QString& title, const QString& name,
                                     const QString& filter) {
      fileDialogs << title + "|" + name + "|" + filter;
      return chosenFile;
    };
    window.showMessage = [this](const QString& text) { messages << text; };
    window.show();
    QApplication::processEvents();
  }

  // Where the sample `index` of column `column` of run `run` is drawn, in plot pixels.
  QPointF PixelOf(std::size_t run, std::size_t column, std::size_t index, bool right = false) {
    window.plot->replot();
    const analysis::Run& r = window.State().Runs()[run];
    const QCPAxis* value = right ? window.plot->yAxis2 : window.plot->yAxis;
    return {window.plot->xAxis->coordToPixel(r.x.values[index]),
            value->coordToPixel(r.columns[column].values[index])};
  }
  void ClickAt(QPointF position) {
    window.PressAt(position);
    window.ReleaseAt(position);
  }
  // Drags the range tool from sample `from` to sample `to` of the first run's first column.
  void DrawRange(std::size_t from, std::size_t to) {
    window.ChooseTool(AnalysisWindow::Tool::kRange);
    window.PressAt(PixelOf(0, 0, from));
    window.DragTo(PixelOf(0, 0, (from + to) / 2));
    window.ReleaseAt(PixelOf(0, 0, to));
  }
  // The fit menu's entry for the model `name`.
  QAction* Model(const QString& name) {
    for (QAction* model : window.fitModels)
      if (model->text().section('\t', 0, 0) == name) return model;
    ADD_FAILURE() << name.toStdString();
    return nullptr;
  }

  AnalysisWindow window;
  QStringList fileDialogs;
  QString chosenFile;
  QStringList messages;
};

}  // namespace tarvik::testing
