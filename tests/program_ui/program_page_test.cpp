/*
 * Drives the program page of the fixture's main window: programs are loaded through the shared
 * line helpers, runs start from the button, menus or keys, and each step is taken by calling
 * TimerRunTimer directly, so no test waits on the timer. The checks cover the stored document, the
 * visible list that shows tabs as four blanks, the hidden real list, the selection that marks the
 * running line, scrolling of long programs, the bounded output window, the delay slider and the
 * menus. Key tests send only a release event straight to the list.
 */
#include "program/program_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "program/language.h"
#include "tests/program_ui/program_lines.h"
#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

// The helpers read the visible list row by row and its selected rows in ascending order; Select
// sets the focus row and the selection apart from each other, as the Delete cases need.
class ProgramPageTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    page = form->programPage;
  }

  static QStringList Items(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  QStringList Visible() const { return Items(page->ListBox1p); }
  QList<int> SelectedRows() const {
    QList<int> rows;
    for (int i = 0; i < page->ListBox1p->count(); ++i)
      if (page->ListBox1p->item(i)->isSelected()) rows << i;
    return rows;
  }
  void Load(const QStringList& stored) { testing::SetStoredLines(*page, stored); }
  // A program longer than the visible list, on the shown programming tab.
  void ShowLongProgram() {
    QStringList program{"PROGRAMM"};
    for (int i = 0; i < 60; ++i) program << " Zahl + 1";
    Load(program << "ENDE.");
    form->ShowTab(Tab::kProgram);
    form->show();
    // A failing assertion here leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void Select(const QList<int>& rows, int focus) {
    page->ListBox1p->clearSelection();
    // NoUpdate moves the current row without selecting it, so the focus row may lie outside the
    // selected rows.
    page->ListBox1p->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
    for (int row : rows) page->ListBox1p->item(row)->setSelected(true);
  }
  // Only the release is sent, and the list's reaction to that release is what these tests check.
  void KeyUp(int key) {
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(page->ListBox1p, &release);
  }

  ProgramPage* page = nullptr;
};

TEST_F(ProgramPageTest, StartsWithTheExampleProgramOnTheRunPage) {
  EXPECT_EQ(testing::StoredLines(*page),
            (QStringList{"PROGRAMM", " Schreibe Hallo Welt, Analog A = A-Eingang", "ENDE."}));
  EXPECT_EQ(Visible(), testing::StoredLines(*page));
  EXPECT_EQ(SelectedRows(), QList<int>{1});
  EXPECT_EQ(page->PageControl2->currentWidget(), page->TabSheetRUN);
  EXPECT_EQ(page->PageControl2->tabText(page->PageControl2->indexOf(page->TabSheetRUN)), "RUN");
  EXPECT_EQ(page->ButtonRUN->text(), "&Start");
  EXPECT_TRUE(page->CheckBox2p->isChecked());
  EXPECT_FALSE(page->CheckBoxMenu->isChecked());
  // The starting interval of 200 matches slider position 5 in the table of
  // DelaySetsTheStepInterval.
  EXPECT_EQ(form->TimerRun->interval(), 200);
}

TEST_F(ProgramPageTest, ButtonStartsAndStopsTheRun) {
  page->ButtonRUN->click();
  EXPECT_EQ(page->ButtonRUN->text(), "&Stop");
  EXPECT_TRUE(form->TimerRun->isActive());
  EXPECT_EQ(form->StatusText(), " Programm gestartet");
  EXPECT_EQ(SelectedRows(), QList<int>{0});
  page->ButtonRUN->click();
  EXPECT_EQ(page->ButtonRUN->text(), "&Start");
  EXPECT_FALSE(form->TimerRun->isActive());
  EXPECT_EQ(form->StatusText(), " Programm beendet");
}

TEST_F(ProgramPageTest, TicksRunTheExampleToItsEnd) {
  page->ButtonRUN->click();
  for (int line = 0; line < 3; ++line) {
    page->TimerRunTimer();
    EXPECT_EQ(SelectedRows(), QList<int>{line});
  }
  EXPECT_EQ(page->ButtonRUN->text(), "&Start");
  EXPECT_FALSE(form->TimerRun->isActive());
  EXPECT_EQ(form->StatusText(), " Programm beendet");
  EXPECT_EQ(page->Memo1p->toPlainText(), "HALLO WELT, ANALOG A = 254 ");
}

// The marking moves from line to line and leaves the user's own selection alone; a line
// the user had selected stays selected when the run reaches it.
TEST_F(ProgramPageTest, MarkedRunMovesOnlyItsOwnMark) {
  page->ButtonRUN->click();
  Select({2}, 2);
  // The run's mark joins the user's row 2: first rows 0 and 2, then 1 and 2, and on reaching row 2
  // the two coincide as row 2 alone.
  const QList<QList<int>> expected = {{0, 2}, {1, 2}, {2}};
  for (const QList<int>& rows : expected) {
    page->TimerRunTimer();
    EXPECT_EQ(SelectedRows(), rows);
  }
}

TEST_F(ProgramPageTest, UnmarkedRunLeavesTheSelectionAlone) {
  // With CheckBox2p cleared the run marks no line, so two ticks leave the selection exactly as the
  // user set it.
  page->CheckBox2p->setChecked(false);
  page->ButtonRUN->click();
  Select({2}, 2);
  page->TimerRunTimer();
  page->TimerRunTimer();
  EXPECT_EQ(SelectedRows(), QList<int>{2});
}

TEST_F(ProgramPageTest, LinesDeletedDuringARunEndItCleanly) {
  page->ButtonRUN->click();
  page->TimerRunTimer();
  page->TimerRunTimer();
  Load({"PROGRAMM"});
  page->TimerRunTimer();
  EXPECT_EQ(page->ButtonRUN->text(), "&Start");
  EXPECT_EQ(form->StatusText(), " Programm beendet");
}

TEST_F(ProgramPageTest, ListsFollowEveryChangeOfTheProgram) {
  Load({"PROGRAMM", " a", " \tb", "ENDE."});
  Select({1}, 1);
  // Insert(3, ...) puts the two lines before row 3, and Erase(2, 2) then removes rows 2 and 3, the
  // lines b and c; a leading blank plus one tab shows as five blanks, plus two tabs as nine.
  page->program().Insert(3, {" \tc", " \t\td"});
  EXPECT_EQ(Visible(), (QStringList{"PROGRAMM", " a", "     b", "     c", "         d", "ENDE."}));
  // ListBox1real keeps the stored text with its tabs, while ListBox1p shows the expanded form.
  EXPECT_EQ(Items(page->ListBox1real), testing::StoredLines(*page));
  EXPECT_EQ(SelectedRows(), QList<int>{1}) << "the user's selection stays";
  page->program().Erase(2, 2);
  EXPECT_EQ(Visible(), (QStringList{"PROGRAMM", " a", "         d", "ENDE."}));
  EXPECT_EQ(Items(page->ListBox1real), (QStringList{"PROGRAMM", " a", " \t\td", "ENDE."}));
  EXPECT_EQ(SelectedRows(), QList<int>{1});
}

// A list box shows the item whose index is set; the marked line of a run does the same,
// or a long program would run on out of sight.
TEST_F(ProgramPageTest, MarkedLineOfALongProgramIsScrolledIntoView) {
  ASSERT_NO_FATAL_FAILURE(ShowLongProgram());
  // Row 41 must start below the viewport, or the test would pass without any scrolling.
  const QRect viewport = page->ListBox1p->viewport()->rect();
  ASSERT_FALSE(viewport.contains(page->ListBox1p->visualItemRect(page->ListBox1p->item(41))))
      << "the list must be shorter than the program";
  page->ButtonRUN->click();
  for (int line = 0; line <= 41; ++line) page->TimerRunTimer();
  EXPECT_EQ(SelectedRows(), QList<int>{41});
  EXPECT_TRUE(viewport.contains(page->ListBox1p->visualItemRect(page->ListBox1p->item(41))));
}

// A marked line still in view leaves the list where it is: a list moved at every step
// shifts and repaints all its lines at every step. A line out of view comes to the
// middle, so the lines after it are in sight as well.
TEST_F(ProgramPageTest, ListMovesOnlyForAMarkedLineOutOfView) {
  ASSERT_NO_FATAL_FAILURE(ShowLongProgram());
  QListWidget& list = *page->ListBox1p;
  const QRect viewport = list.viewport()->rect();
  const auto lineRect = [&list](int line) { return list.visualItemRect(list.item(line)); };
  page->ButtonRUN->click();
  int line = 0;
  // The loop stops at the first line not wholly in view, after one tick for each line before it;
  // one more tick marks that line.
  for (; viewport.contains(lineRect(line)); ++line) page->TimerRunTimer();
  page->TimerRunTimer();
  ASSERT_EQ(SelectedRows(), QList<int>{line});
  const int top = list.verticalScrollBar()->value();
  // The newly marked line must sit at the middle of the viewport, within one line height.
  EXPECT_NEAR(lineRect(line).center().y(), viewport.center().y(), lineRect(line).height());
  // Each following line still in view is marked with the scroll bar left at the value taken after
  // centring.
  for (++line; viewport.contains(lineRect(line)); ++line) {
    page->TimerRunTimer();
    EXPECT_EQ(SelectedRows(), QList<int>{line});
    EXPECT_EQ(list.verticalScrollBar()->value(), top) << "line " << line;
  }
}

// A line the window would need seconds to lay out is cut.
TEST_F(ProgramPageTest, LongOutputLineIsCut) {
  // 1500 letters exceed kMaxLineChars, so the output keeps kMaxLineChars of them, upper-cased as
  // Schreibe output is, followed by an ellipsis; the loop ticks until IsRunning turns false.
  Load({"PROGRAMM", " Schreibe " + QString(1500, 'x'), "ENDE."});
  page->ButtonRUN->click();
  while (page->IsRunning()) page->TimerRunTimer();
  EXPECT_EQ(page->Memo1p->toPlainText(), QString(kMaxLineChars, 'X') + "…");
}

// A program writing on every pass fills the output window up to its bound only, and
// "Neues Blatt" still empties it.
TEST_F(ProgramPageTest, OutputWindowKeepsTheLatestLines) {
  const int passes = ProgramPage::kOutputWindowLines + 10;
  Load({"PROGRAMM", " Wiederhole", " \tSchreibe Durchläufe",
        QString(" Bis Durchläufe = %1").arg(passes), "ENDE."});
  page->ButtonRUN->click();
  while (page->IsRunning()) page->TimerRunTimer();
  const QTextDocument& output = *page->Memo1p->document();
  EXPECT_EQ(output.blockCount(), ProgramPage::kOutputWindowLines);
  EXPECT_EQ(output.firstBlock().text(), "11 ");
  EXPECT_EQ(output.lastBlock().text(), QString("%1 ").arg(passes));

  Load({"PROGRAMM", " Neues Blatt", "ENDE."});
  page->ButtonRUN->click();
  while (page->IsRunning()) page->TimerRunTimer();
  EXPECT_TRUE(page->Memo1p->toPlainText().isEmpty());
  // Clearing the window keeps its block bound in force for later output.
  EXPECT_EQ(page->Memo1p->maximumBlockCount(), ProgramPage::kOutputWindowLines);
}

TEST_F(ProgramPageTest, DelaySetsTheStepInterval) {
  // Slider positions 0 to 7 select the eight intervals in order: position 7 gives 1000, position 0
  // gives 1.
  const int intervals[] = {1, 10, 20, 50, 100, 200, 500, 1000};
  for (int position = 7; position >= 0; --position) {
    page->Slider1->setValue(position);
    EXPECT_EQ(form->TimerRun->interval(), intervals[position]);
  }
}

TEST_F(ProgramPageTest, VisibleListShowsTabsAsFourBlanks) {
  // A tab inside the text is expanded too, so the tab between a and b becomes four blanks.
  Load({"PROGRAMM", " \tZahl + 1", " \t\tSchreibe a\tb", "ENDE."});
  EXPECT_EQ(Visible(),
            (QStringList{"PROGRAMM", "     Zahl + 1", "         Schreibe a    b", "ENDE."}));
}

TEST_F(ProgramPageTest, DeleteRemovesSelectedLinesFromTheFocusOn) {
  const QStringList program{"PROGRAMM", " a", " b", " c", " d", "ENDE."};
  // Delete removes the selected lines from the focus row on and keeps those before it: with rows 1
  // and 3 and focus 3 only c goes, with rows 2 to 4 and focus 4 only d. A focus on PROGRAMM or
  // ENDE. removes nothing, and selected row numbers that still exist stay selected.
  const struct {
    QList<int> selected;
    int focus;
    QStringList left;
    QList<int> selectedAfter;
  } cases[] = {
      {{2, 3, 4}, 2, {"PROGRAMM", " a", "ENDE."}, {2}},
      {{2, 3, 4}, 4, {"PROGRAMM", " a", " b", " c", "ENDE."}, {2, 3, 4}},
      {{1, 2, 3, 4, 5}, 1, {"PROGRAMM", "ENDE."}, {1}},
      {{1, 3}, 3, {"PROGRAMM", " a", " b", " d", "ENDE."}, {1, 3}},
      {{0, 1}, 0, program, {0, 1}},
      {{5}, 5, program, {5}},
  };
  for (const auto& c : cases) {
    Load(program);
    Select(c.selected, c.focus);
    KeyUp(Qt::Key_Delete);
    EXPECT_EQ(testing::StoredLines(*page), c.left) << c.focus;
    EXPECT_EQ(Visible(), c.left) << c.focus;
    EXPECT_EQ(SelectedRows(), c.selectedAfter) << c.focus;
  }
}

TEST_F(ProgramPageTest, FrameLinesAloneStay) {
  Load({"PROGRAMM", "ENDE."});
  Select({0, 1}, 1);
  // MenuItem1 with both frame lines selected leaves the two-line frame intact.
  page->MenuItem1->trigger();
  EXPECT_EQ(testing::StoredLines(*page), (QStringList{"PROGRAMM", "ENDE."}));
}

TEST_F(ProgramPageTest, ClearAllLeavesTheFrameAndNamesNoFile) {
  // MenuClear leaves only the frame, selects and focuses ENDE. at row 1, and the title shows no
  // file name.
  page->MenuClear->trigger();
  EXPECT_EQ(testing::StoredLines(*page), (QStringList{"PROGRAMM", "ENDE."}));
  EXPECT_EQ(Visible(), testing::StoredLines(*page));
  EXPECT_EQ(SelectedRows(), QList<int>{1});
  EXPECT_EQ(page->ListBox1p->currentRow(), 1);
  EXPECT_EQ(form->windowTitle(), "Tarvik - OhneName");
}

TEST_F(ProgramPageTest, F5InTheListStartsAndStops) {
  // The override event starts ignored; the list accepting it is what keeps the menu's F5 shortcut
  // from firing on the same key.
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_F5, Qt::NoModifier);
  override.ignore();
  QCoreApplication::sendEvent(page->ListBox1p, &override);
  EXPECT_TRUE(override.isAccepted()) << "the menu's F5 must not fire as well";
  KeyUp(Qt::Key_F5);
  EXPECT_EQ(page->ButtonRUN->text(), "&Stop");
  KeyUp(Qt::Key_F5);
  EXPECT_EQ(page->ButtonRUN->text(), "&Start");
  EXPECT_EQ(form->StatusText(), " Programm beendet");
}

TEST_F(ProgramPageTest, PopupStartStopShowsTheRunPageMainMenuDoesNot) {
  // A page inserted at index 0 is made current so that a switch to the run page can be seen.
  auto* builderPage = new QWidget;
  page->PageControl2->insertTab(0, builderPage, "Ausgang");
  page->PageControl2->setCurrentWidget(builderPage);
  // MenuRUN starts the run and leaves the inserted page shown; MenuItemRUN stops it and brings the
  // run page forward.
  page->MenuRUN->trigger();
  EXPECT_EQ(page->ButtonRUN->text(), "&Stop");
  EXPECT_EQ(page->PageControl2->currentWidget(), builderPage);
  page->MenuItemRUN->trigger();
  EXPECT_EQ(page->ButtonRUN->text(), "&Start");
  EXPECT_EQ(page->PageControl2->currentWidget(), page->TabSheetRUN);
}

// Captions with their shortcuts, in menu order; "-" is a separator.
QStringList MenuEntries(const QMenu* menu) {
  QStringList entries;
  for (const QAction* action : menu->actions())
    entries << (action->isSeparator() ? "-" : action->text() + "|" + action->shortcut().toString());
  return entries;
}

TEST_F(ProgramPageTest, MenusHoldTheirEntriesInOrder) {
  // The popup carries no shortcuts and no Erweitert entry; the form's MenuItem2 adds both.
  EXPECT_EQ(MenuEntries(page->PopupMenu1),
            (QStringList{"-", "Zeile löschen|", "-", "Öffnen...|", "Speichern...|", "-",
                         "Alles löschen|", "-", "START/STOP|"}));
  EXPECT_EQ(
      MenuEntries(form->MenuItem2),
      (QStringList{"&Zeile löschen|Ctrl+X", "-", "Ö&ffnen...|Ctrl+O", "&Speichern...|Ctrl+S", "-",
                   "Alles löschen   |Ctrl+N", "-", "START/STOP|F5", "Erweitert|Ctrl+Shift+X"}));
}

TEST_F(ProgramPageTest, MenuBoxShowsTheProgramMenu) {
  page->CheckBoxMenu->setChecked(true);
  // Checking the box shows MenuItem2's action and MenuWanted reports it; clearing hides that
  // action together with MenuItemX.
  EXPECT_TRUE(form->MenuItem2->menuAction()->isVisible());
  EXPECT_TRUE(page->MenuWanted());
  page->CheckBoxMenu->setChecked(false);
  EXPECT_FALSE(form->MenuItem2->menuAction()->isVisible());
  EXPECT_FALSE(page->MenuItemX->isVisible());
}

TEST_F(ProgramPageTest, ErweitertWidensToTheAnalogOutputAndBack) {
  const IoPanel& io = *form->ioPanel;
  page->MenuItemXClick();
  // Widened, the form spans the analog output panel plus twice Panel1's x offset, 684 pixels here;
  // a second call restores StartWidth, 441 here, and hides the panel again.
  EXPECT_EQ(form->width(), 2 * io.Panel1->x() + io.PanelAOUT->x() + io.PanelAOUT->width());
  EXPECT_EQ(form->width(), 684);
  EXPECT_FALSE(io.PanelAOUT->isHidden());
  page->MenuItemXClick();
  EXPECT_EQ(form->width(), io.StartWidth());
  EXPECT_EQ(form->width(), 441);
  EXPECT_TRUE(io.PanelAOUT->isHidden());
}

TEST_F(ProgramPageTest, SchreibeNamingARecorderStartsItLikeItsButton) {
  auto* button = form->findChild<QPushButton*>("ButtonYT");
  ASSERT_NE(button, nullptr);
  Load({"PROGRAMM", " Schreibe TY-Schreiber", "ENDE."});
  page->ButtonRUN->click();
  // The first tick runs PROGRAMM and the second the Schreibe line, which both prints the name and
  // starts the recorder as its button does.
  page->TimerRunTimer();
  page->TimerRunTimer();
  EXPECT_EQ(button->text(), "&Stop");
  EXPECT_TRUE(form->YTtimer->isActive());
  EXPECT_EQ(page->Memo1p->toPlainText(), "TY-SCHREIBER ");
}

}  // namespace
}  // namespace tarvik
