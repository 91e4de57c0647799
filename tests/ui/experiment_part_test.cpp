// What an experiment file keeps of the main window, and what opening one gives back: the
// program into the program tab, the notes shown, and for a template the recorders set
// as the teacher left them.
#include <QCheckBox>
#include <QComboBox>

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

}  // namespace
}  // namespace tarvik
