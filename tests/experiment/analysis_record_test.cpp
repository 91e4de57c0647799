// What the analysis window keeps beside its runs: calibrations follow their input into
// later runs, and kept fits and ranges are made again on the runs they belong to, or
// named when they cannot be.
#include "experiment/analysis_record.h"

#include <gtest/gtest.h>

#include "analysis/tool_results.h"
#include "tests/experiment/sample_experiments.h"

namespace tarvik::experiment {
namespace {

// Two points map volts to values: the line through (0.5, 0) and (2.5, 100) has slope 100 / 2 = 50,
// so a voltage v becomes (v − 0.5) · 50, and 1.5 V becomes 50 °C.
const analysis::Calibration kTemperature{{0.5, 0}, {2.5, 100}, {"Temperatur", "°C"}};

// The first RunJoined comes before any calibration and so adds nothing. RunJoined returns the
// columns to add; because yt is const, the test appends the returned column to a copy itself, to
// show that a second join adds none.
TEST(AnalysisRecordTest, ACalibrationJoinsLaterRunsOfItsInputOnce) {
  AnalysisRecord record;
  const analysis::Run yt = testing::YtRecording(3).run;
  EXPECT_TRUE(record.RunJoined(yt, {}).empty());
  record.Calibrated("A", {{0, 0}, {5, 1}, {"Temperatur", "K"}});
  record.Calibrated("A", kTemperature);  // the later one counts

  const std::vector<analysis::Column> added = record.RunJoined(yt, {"TY", {}});
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].quantity.unit, "°C");
  // The expectation applies the kTemperature line (v − 0.5) · 50 to the voltage of row 1.
  EXPECT_DOUBLE_EQ(added[0].values[1], (7 / 51.0 - 0.5) * 50);

  analysis::Run calibrated = yt;
  calibrated.columns.push_back(added[0]);
  EXPECT_TRUE(record.RunJoined(calibrated, {}).empty()) << "it has Temperatur already";
  // This run's only column is B, so the calibration of A finds no input to convert and nothing is
  // added.
  analysis::Run table{"T", "", 0, {{"t", "s"}, {0}}, {{{"B", "V"}, {1}}}};
  EXPECT_TRUE(record.RunJoined(table, {}).empty()) << "no input A";
  EXPECT_FALSE(record.CalibrationOf("B").has_value());
  // 100 is kTemperature's second value, so the later Calibrated call replaced the first one, whose
  // second value would be 1.
  EXPECT_EQ(record.CalibrationOf("A")->second.value, 100);
}

// FitOver fits a linear model to series 1 of run 0 between x = 0.5 and 3.0. When the fit is
// refused, mark is empty and refusal says why.
TEST(AnalysisRecordTest, KeptFitsAndRangeAreMadeAgainOnTheirRuns) {
  std::vector<analysis::Run> runs{testing::YtRecording(200).run};
  analysis::FitAttempt made = analysis::FitOver(analysis::FitKind::Linear, {0, 1}, "TY 14:03: B",
                                                runs[0].SeriesOf(1), 0.5, 3.0);
  ASSERT_TRUE(made.mark) << made.refusal;
  const analysis::RangeMark range{{0, 0}, 1.0, 2.0};
  AnalysisRecord record;
  record.RunJoined(runs[0], {"TY", {{"Kanal", "A+B"}}});
  // The one fit and the one plain range mark are saved as two kept ranges, with the fit first
  // here.
  const Experiment saved = record.ToExperiment({}, runs, {*made.mark}, range);
  ASSERT_EQ(saved.runs.size(), 1u);
  EXPECT_EQ(saved.runs[0].recorder, "TY");
  ASSERT_EQ(saved.ranges.size(), 2u);
  EXPECT_EQ(saved.ranges[0].model, "Linear");

  // Opened behind a run already in the window: everything moves one run on.
  runs.insert(runs.begin(), testing::YtRecording(10).run);
  runs[1].name = "TY 14:03";
  // The 1 is the window index where the saved runs start: saved run 0 becomes window run 1, so
  // curves {0, 1} and {0, 0} come back as {1, 1} and {1, 0}.
  const RemadeMarks remade = RemakeMarks(saved.ranges, 1, runs);
  EXPECT_TRUE(remade.refusals.empty());
  ASSERT_EQ(remade.fits.size(), 1u);
  EXPECT_EQ(remade.fits[0].curve, (analysis::CurveRef{1, 1}));
  EXPECT_EQ(remade.fits[0].result.rows[1].shown, made.mark->result.rows[1].shown);
  EXPECT_EQ(remade.fits[0].ys, made.mark->ys);
  ASSERT_TRUE(remade.range);
  EXPECT_EQ(remade.range->curve, (analysis::CurveRef{1, 0}));
  EXPECT_EQ(remade.range->from, 1.0);
}

// The first kept range names a fit model that is not known, and the second lies wholly past the
// samples. Each becomes one refusal text, in order, and neither yields a fit.
TEST(AnalysisRecordTest, AFitThatCannotBeMadeAgainIsNamed) {
  const std::vector<analysis::Run> runs{testing::YtRecording(200).run};
  const std::vector<KeptRange> kept{{0, 0, 0.5, 1.0, "Hyperbolisch"},
                                    {0, 0, 100, 200, "Linear"}};  // beyond the samples
  const RemadeMarks remade = RemakeMarks(kept, 0, runs);
  EXPECT_TRUE(remade.fits.empty());
  ASSERT_EQ(remade.refusals.size(), 2u);
  EXPECT_EQ(remade.refusals[0],
            "Die Anpassung \"Hyperbolisch\" kennt diese Version von Tarvik nicht.");
  EXPECT_FALSE(remade.refusals[1].empty());
}

// Take with offset 2 moves the opened experiment's calculated column onto run 2. An opened
// experiment with empty notes leaves the notes already set, while one that has notes replaces
// them.
TEST(AnalysisRecordTest, AnOpenedExperimentsFormulasFollowItsRunsAndItsNotesCountWhenItHasAny) {
  AnalysisRecord record;
  record.SetNotes({"Pendel", "Miss die Periode."});
  Experiment opened = testing::SampleExperiment();
  opened.notes = {};
  record.Take(opened, 2);
  EXPECT_EQ(record.notes().title, "Pendel");
  const Experiment saved = record.ToExperiment({}, {}, {}, std::nullopt);
  ASSERT_EQ(saved.calculated.size(), 1u);
  EXPECT_EQ(saved.calculated[0].run, 2);
  EXPECT_EQ(saved.calibrations.size(), 1u);

  record.Take(testing::SampleExperiment(), 0);
  EXPECT_EQ(record.notes().title, "Kondensator entladen");
}

}  // namespace
}  // namespace tarvik::experiment
