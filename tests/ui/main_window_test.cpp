/*
 * Checks the main window as the fixture builds it: title, width, tab captions and object names,
 * the start status, and which named timers run at which interval. It also checks how switching
 * tabs and ticking CheckBoxAUTO start and stop the polling and X-y timers. The last two tests
 * replace the chooseFileToSave hook with a lambda. That lets them follow which path each save
 * dialog is offered and how ChooseFileToSave handles an existing file.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

using MainWindowTest = testing::WindowTest;

TEST_F(MainWindowTest, CaptionTabsAndStatusAsAtStart) {
  // The title starts with a space.
  EXPECT_EQ(form->windowTitle(), " Tarvik Rubrin");
  EXPECT_EQ(form->width(), 441);
  auto* tabs = Find<QTabWidget>("PageControl1");
  const QStringList captions = {"&Tarvik",       "&Ein-/Ausgänge", "T&Y-Schreiber",
                                "&XY-Schreiber", "&Bit-Schreiber", "&Programm"};
  ASSERT_EQ(tabs->count(), captions.size());
  for (int i = 0; i < tabs->count(); ++i) {
    EXPECT_EQ(tabs->tabText(i), captions[i]);
    // Sheet names count from 1, tab indices from 0.
    EXPECT_EQ(tabs->widget(i)->objectName(), QString("TabSheet%1").arg(i + 1));
  }
  // The window opens on the I/O tab.
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(form->StatusText(),
            " Version für simuliertes Norvex: Arduino, Pi Pico RP2040, DigiSpark");
  EXPECT_FALSE(Find<QMenu>("MenuItem2")->menuAction()->isVisible());
  EXPECT_EQ(Find<QMenu>("MenuItem2")->title(), "Programm-&Menü");
}

TEST_F(MainWindowTest, TimersWithTheirIntervalsAndStates) {
  const struct {
    const char* name;
    int interval;
    bool running;
  } timers[] = {{"TimerCOM", 1000, true},   {"Timer2", 50, true},     {"YTtimer", 50, false},
                {"xytimer", 1000, false},   {"DDTimer", 1000, false}, {"TimerRun", 200, false},
                {"TimerScroll", 100, false}};
  for (auto t : timers) {
    auto* timer = Find<QTimer>(t.name);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->isActive(), t.running) << t.name;
    EXPECT_EQ(timer->interval(), t.interval) << t.name;
  }
}

// Polling runs only on the I/O tab and not while "Messungen Stop" is ticked; the X-y
// timer runs while its tab is shown.
TEST_F(MainWindowTest, TabSwitchingStartsAndStopsTimers) {
  auto* tabs = form->PageControl1;
  // Leaving the I/O tab stops polling; the X-y tab starts its own timer.
  tabs->setCurrentIndex(static_cast<int>(Tab::kXy));
  EXPECT_FALSE(form->Timer2->isActive());
  EXPECT_TRUE(form->xytimer->isActive());
  tabs->setCurrentIndex(static_cast<int>(Tab::kIo));
  EXPECT_TRUE(form->Timer2->isActive());
  EXPECT_FALSE(form->xytimer->isActive());

  // Ticking CheckBoxAUTO stops polling even on the I/O tab, and coming back to the tab does not
  // restart it.
  io->CheckBoxAUTO->setChecked(true);
  EXPECT_FALSE(form->Timer2->isActive());
  tabs->setCurrentIndex(0);
  tabs->setCurrentIndex(static_cast<int>(Tab::kIo));
  EXPECT_FALSE(form->Timer2->isActive());
  io->CheckBoxAUTO->setChecked(false);
  EXPECT_TRUE(form->Timer2->isActive());
}

TEST_F(MainWindowTest, ShowsOutputsWrittenElsewhereWhenTheTabIsShown) {
  // 0x81 = 129 sets bits 0 and 7; changing tabs copies them into the toggles.
  devices.WriteDigital(0x81);
  form->PageControl1->setCurrentIndex(0);
  EXPECT_TRUE(io->toggles[0]->isChecked());
  EXPECT_TRUE(io->toggles[7]->isChecked());
  EXPECT_FALSE(io->toggles[3]->isChecked());
  EXPECT_EQ(io->LabelOUT->text(), "129");
}

// The save dialogs of one run start where the last one was left.
TEST_F(MainWindowTest, SaveDialogsStartInTheDirectoryLastUsed) {
  QStringList suggested;
  QString answer;
  // The hook records the offered path and returns answer; an empty answer means the dialog was
  // cancelled.
  form->chooseFileToSave = [&](const QString&, const QString& path, const QString&) {
    suggested << path;
    return answer;
  };
  // The first dialog offers the default name in the current directory.
  form->ChooseFileToSave("Speichern als CSV", "TY.csv", "CSV-Dateien (*.csv)");
  answer = "/tmp/klasse7/messung.csv";
  form->ChooseFileToSave("Speichern als CSV", "TY.csv", "CSV-Dateien (*.csv)");
  answer.clear();  // cancelled: the directory stays
  // After the earlier choice of /tmp/klasse7/messung.csv, later dialogs offer their own default
  // name in that directory.
  form->ChooseFileToSave("Speichern als Bild", "DD.png", "PNG-Bilder (*.png)");
  form->ChooseFileToSave("Speichern als VCD", "DD.vcd", "VCD-Dateien (*.vcd)");
  EXPECT_EQ(suggested,
            (QStringList{QDir::current().filePath("TY.csv"), QDir::current().filePath("TY.csv"),
                         "/tmp/klasse7/DD.png", "/tmp/klasse7/DD.vcd"}));
}

// A file that exists is replaced only when the user agrees; otherwise the dialog comes
// back with the name chosen.
TEST_F(MainWindowTest, ExistingFileIsReplacedOnlyWhenConfirmed) {
  QTemporaryDir dir;
  const QString existing = dir.filePath("messung.csv");
  // Creates the file, so the next choice of it counts as existing.
  QFile(existing).open(QIODevice::WriteOnly);
  QStringList suggested;
  // The existing file is chosen and replacing it refused; then the reopened dialog is cancelled.
  QStringList answers{existing, QString()};
  form->chooseFileToSave = [&](const QString&, const QString& path, const QString&) {
    suggested << path;
    return answers.takeFirst();
  };
  replaceAnswer = false;
  // The refused replacement reopens the dialog with the existing path offered.
  EXPECT_EQ(form->ChooseFileToSave("Speichern als CSV", "TY.csv", "CSV-Dateien (*.csv)"),
            QString());  // asked, refused, then cancelled
  answers = QStringList{existing};
  replaceAnswer = true;
  // Agreeing returns the existing path after one question.
  EXPECT_EQ(form->ChooseFileToSave("Speichern als CSV", "TY.csv", "CSV-Dateien (*.csv)"), existing);
  // Each call asked once, with the bare file name.
  EXPECT_EQ(replaceQuestions, (QStringList{"messung.csv", "messung.csv"}));
  EXPECT_EQ(suggested,
            (QStringList{QDir::current().filePath("TY.csv"), existing, dir.filePath("TY.csv")}));

  replaceQuestions.clear();
  answers = QStringList{dir.filePath("neu.csv")};
  EXPECT_EQ(form->ChooseFileToSave("Speichern als CSV", "TY.csv", "CSV-Dateien (*.csv)"),
            dir.filePath("neu.csv"));
  // A name that does not exist is returned without a question.
  EXPECT_TRUE(replaceQuestions.isEmpty());
}

}  // namespace
}  // namespace tarvik
