// What an experiment file keeps of the main window, and what opening one gives back: the
// program into the program tab, the notes shown, and for a template the recorders set
// as the teacher left them and its calibrations kept for the recordings to come.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTemporaryDir>

#include "analysis/view_state.h"
#include "analysis_window/analysis_window.h"
#include "program/program_page.h"
#include "recorders/bit_recorder_page.h"
#include "recorders/xy_recorder_page.h"
#include "recorders/yt_recorder_page.h"
#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

using testing::WindowTest;

class ExperimentPartTest : public WindowTest {
 protected:
  // Settings as a teacher would choose them, none of them the window's start-up values.
  void ChooseTeachersSettings() {
    form->ytRecorder->timeBase->setCurrentIndex(5);
    form->ytRecorder->continuous->setChecked(true);
    form->ytRecorder->ytchannel->setCurrentIndex(3);
    form->xyRecorder->ComboBoxXYX->setCurrentIndex(2);
    form->xyRecorder->ComboBoxXYY->setCurrentIndex(4);
    form->xyRecorder->xytime->setCurrentIndex(1);
    form->bitRecorder->timeBase->setCurrentIndex(7);
    form->ioPanel->AnalClick();  // 3,3 V
  }
  struct Shown {
    int yt, ytChannel, xyX, xyY, xyTime, bit;
    bool ytContinuous, bitContinuous;
    double countsPerVolt;
    bool operator==(const Shown&) const = default;
  };
  Shown Controls() const {
    return {form->ytRecorder->timeBase->currentIndex(),
            form->ytRecorder->ytchannel->currentIndex(),
            form->xyRecorder->ComboBoxXYX->currentIndex(),
            form->xyRecorder->ComboBoxXYY->currentIndex(),
            form->xyRecorder->xytime->currentIndex(),
            form->bitRecorder->timeBase->currentIndex(),
            form->ytRecorder->continuous->isChecked(),
            form->bitRecorder->continuous->isChecked(),
            form->CountsPerVolt()};
  }
};

TEST_F(ExperimentPartTest, ATemplateSetsTheRecordersAsTheTeacherLeftThem) {
  const Shown atStart = Controls();
  ChooseTeachersSettings();
  const Shown chosen = Controls();
  ASSERT_NE(chosen, atStart);
  experiment::Experiment part = form->ExperimentPart();
  part.notes = {"Kondensator", "Miss die Spannung."};

  WindowTest::TearDown();
  WindowTest::SetUp();  // the next lesson: a window as it starts
  ASSERT_EQ(Controls(), atStart);
  form->TakeExperimentPart(part, experiment::Kind::kTemplate, "/tmp/vorlage.tvx");
  EXPECT_EQ(Controls(), chosen);
  EXPECT_EQ(messages, QStringList{"Kondensator\n\nMiss die Spannung."});
}

TEST_F(ExperimentPartTest, AnExperimentBringsItsProgramButLeavesTheRecordersAlone) {
  form->programPage->program().Replace({"PROGRAMM", " Ausgang 1 = 1", "ENDE."});
  experiment::Experiment part = form->ExperimentPart();
  ChooseTeachersSettings();
  const Shown chosen = Controls();
  form->programPage->program().Replace({"PROGRAMM", "ENDE."});

  form->TakeExperimentPart(part, experiment::Kind::kExperiment, "/tmp/versuch.tvx");
  EXPECT_EQ(Controls(), chosen);
  EXPECT_EQ(form->programPage->program().lines(),
            (std::vector<std::string>{"PROGRAMM", " Ausgang 1 = 1", "ENDE."}));
  EXPECT_EQ(form->windowTitle(), "Tarvik - /tmp/versuch.tvx");
  EXPECT_EQ(form->PageControl1->currentIndex(), static_cast<int>(Tab::kProgram));
  EXPECT_TRUE(messages.isEmpty()) << "no notes, no box";
}

// The whole way: runs in the analysis window and the window's program saved as an
// experiment through the menu, then opened in the next lesson's window as a double-click
// (the command line) would open it.
TEST_F(ExperimentPartTest, AnExperimentSavedFromTheMenuOpensWithItsRunsAndProgram) {
  experiment::Experiment recorded;
  recorded.runs.push_back({{"TY-Schreiber",
                            "TY-Schreiber",
                            0,
                            {{"t", "s"}, {0, 0.02, 0.04}},
                            {{{"A", "V"}, {1.0, 2.5, 4.0}}}},
                           "TY",
                           {}});
  form->ShowRuns(recorded);
  form->programPage->program().Replace({"PROGRAMM", " Ausgang 1 = 1", "ENDE."});
  QTemporaryDir dir;
  const QString path = dir.filePath("versuch.tvx");
  AnalysisWindow& analysis = *form->analysisWindow;
  analysis.chooseFileToSave = [&](const QString&, const QString&, const QString&) { return path; };
  ASSERT_TRUE(analysis.saveExperiment->isEnabled());
  analysis.saveExperiment->trigger();

  WindowTest::TearDown();
  WindowTest::SetUp();
  form->OpenExperimentFile(path);
  ASSERT_NE(form->analysisWindow, nullptr);
  const auto& runs = form->analysisWindow->State().Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].columns[0].values, (std::vector<double>{1.0, 2.5, 4.0}));
  EXPECT_EQ(form->programPage->program().lines(),
            (std::vector<std::string>{"PROGRAMM", " Ausgang 1 = 1", "ENDE."}));
  EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

  // Another program's file is refused by name, and nothing opens.
  WindowTest::TearDown();
  WindowTest::SetUp();
  const QString foreign = dir.filePath("fremd.tvx");
  QFile file(foreign);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("keine Datenbank");
  file.close();
  form->OpenExperimentFile(foreign);
  EXPECT_EQ(form->analysisWindow, nullptr);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("\"" + foreign + "\" kann nicht geladen werden"));
}

// A teacher's template calibrates input A: the analysis window keeps the calibration
// without showing itself, and the pupils' recording arrives there calibrated.
TEST_F(ExperimentPartTest, ATemplatesCalibrationWaitsForTheRecording) {
  experiment::Experiment prepared;
  prepared.calibrations = {{"A", 0.5, 0, 2.5, 100, {"Temperatur", "°C"}}};
  QTemporaryDir dir;
  const std::string path = dir.filePath("vorlage.tvx").toStdString();
  ASSERT_EQ(experiment::SaveExperiment(path, prepared, experiment::Kind::kTemplate), "");
  form->OpenExperimentFile(QString::fromStdString(path));
  ASSERT_NE(form->analysisWindow, nullptr);
  EXPECT_FALSE(form->analysisWindow->isVisible());
  EXPECT_TRUE(form->analysisWindow->Record().CalibrationOf("A").has_value());

  RecordYt(4, 500);
  YtRecorderPage& yt = *form->ytRecorder;
  emit yt.menu->aboutToShow();
  yt.toAnalysis->trigger();
  EXPECT_TRUE(form->analysisWindow->isVisible());
  const analysis::Run& run = form->analysisWindow->State().Runs().at(0);
  const auto temperature = run.Find("Temperatur");
  ASSERT_TRUE(temperature.has_value());
  EXPECT_DOUBLE_EQ(run.columns[*temperature].values[0], (run.columns[0].values[0] - 0.5) * 50);
}

}  // namespace
}  // namespace tarvik
