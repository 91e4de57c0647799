// An analysis kept in an experiment file: saved from the window's menu, it opens in the
// next lesson's window as it was left, with its calibrations, formulas, fits, range and
// notes; a template keeps the calibrations and notes for the recordings still to come.
#include <QAction>
#include <QTemporaryDir>

#include "experiment/experiment_file.h"
#include "tests/analysis_window/window_fixture.h"

namespace tarvik {
namespace {

std::vector<std::string> Shown(const analysis::ResultBlock& block) {
  std::vector<std::string> rows{block.title};
  for (const analysis::ResultRow& row : block.rows) rows.push_back(row.shown);
  return rows;
}

class KeptAnalysisTest : public testing::AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    window.AddRun(testing::Discharge(), {"TY", {{"Zeitbasis", "   2 Sekunden"}}});
    window.askCalibration = [](const analysis::Run&, CalibrationRequest& request) {
      request = {0, {{0, 0}, {5, 100}, {"Ladung", "%"}}};
      return true;
    };
    window.calibrate->trigger();
    window.askFormula = [](const analysis::Run&, FormulaRequest& request) {
      request = {"U*I", {"P", "mW"}};
      return true;
    };
    window.calculate->trigger();
    window.askNotes = [](experiment::Notes& notes) {
      notes = {"Kondensator entladen", "Miss U und I.\nWas fällt auf?"};
      return true;
    };
    window.notes->trigger();
    DrawRange(0, 20);
    Model("Exponentiell")->trigger();
    DrawRange(5, 15);
    chosenFile = dir.filePath("versuch.tvx");
  }
  // A window as the next lesson opens it, its messages kept.
  std::unique_ptr<AnalysisWindow> NextLesson() {
    auto next = std::make_unique<AnalysisWindow>();
    next->showMessage = [this](const QString& text) { messages << text; };
    next->show();
    return next;
  }

  QTemporaryDir dir;
};

TEST_F(KeptAnalysisTest, AnExperimentOpensAsItWasLeft) {
  window.saveExperiment->trigger();
  ASSERT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

  auto next = NextLesson();
  next->OpenFiles({chosenFile});
  ASSERT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
  ASSERT_EQ(next->State().Runs().size(), 1u);
  EXPECT_EQ(next->State().Runs()[0].columns.size(), 4u) << "U, I, Ladung, P: none twice";
  ASSERT_EQ(next->Results().Fits().size(), 1u);
  EXPECT_EQ(Shown(next->Results().Fits()[0].result), Shown(window.Results().Fits()[0].result));
  EXPECT_EQ(next->Results().Fits()[0].ys, window.Results().Fits()[0].ys);
  ASSERT_TRUE(next->Marks().range.has_value());
  EXPECT_EQ(next->Marks().range->from, window.Marks().range->from);
  EXPECT_EQ(next->Marks().range->to, window.Marks().range->to);
  ASSERT_TRUE(next->Results().Latest(analysis::Tool::kRange).has_value());
  EXPECT_EQ(Shown(*next->Results().Latest(analysis::Tool::kRange)),
            Shown(*window.Results().Latest(analysis::Tool::kRange)));
  EXPECT_EQ(next->Record().notes().instructions, "Miss U und I.\nWas fällt auf?");

  // The file says so to anyone who reads it: where the run came from and how its
  // columns were made.
  const experiment::ReadExperiment read = experiment::OpenExperiment(chosenFile.toStdString());
  ASSERT_TRUE(read.experiment) << read.problem;
  EXPECT_EQ(read.experiment->runs[0].recorder, "TY");
  EXPECT_EQ(read.experiment->runs[0].settings,
            (experiment::Settings{{"Zeitbasis", "   2 Sekunden"}}));
  ASSERT_EQ(read.experiment->calibrations.size(), 1u);
  EXPECT_EQ(read.experiment->calibrations[0].input, "U");
  ASSERT_EQ(read.experiment->calculated.size(), 1u);
  EXPECT_EQ(read.experiment->calculated[0].formula, "U*I");
  ASSERT_EQ(read.experiment->ranges.size(), 2u);
  EXPECT_EQ(read.experiment->ranges[0].model, "Exponentiell");
  EXPECT_EQ(read.experiment->ranges[1].model, "");

  // Opened beside a run already there, its fits and range stay on its own run.
  auto beside = NextLesson();
  beside->AddRun(testing::Discharge("Vorher"));
  beside->OpenFiles({chosenFile});
  ASSERT_EQ(beside->Results().Fits().size(), 1u);
  EXPECT_EQ(beside->Results().Fits()[0].curve, (analysis::CurveRef{1, 0}));
  EXPECT_EQ(beside->Marks().range->curve, (analysis::CurveRef{1, 0}));
}

TEST_F(KeptAnalysisTest, ATemplateCalibratesTheRecordingsStillToCome) {
  chosenFile = dir.filePath("vorlage.tvx");
  window.saveTemplate->trigger();

  auto next = NextLesson();
  next->OpenFiles({chosenFile});
  EXPECT_TRUE(next->State().Runs().empty());
  EXPECT_EQ(next->Record().notes().title, "Kondensator entladen");
  next->AddRun(testing::Discharge("Lauf 1"));
  const analysis::Run& run = next->State().Runs()[0];
  ASSERT_EQ(run.columns.size(), 3u);
  EXPECT_EQ(run.columns[2].quantity.name, "Ladung");
  EXPECT_DOUBLE_EQ(run.columns[2].values[0], 100);
  next->AddRun(analysis::Run{"Tabelle", "", 0, {{"t", "s"}, {0}}, {{{"T", "°C"}, {20}}}});
  EXPECT_EQ(next->State().Runs()[1].columns.size(), 1u) << "no U, nothing to calibrate";
}

}  // namespace
}  // namespace tarvik
