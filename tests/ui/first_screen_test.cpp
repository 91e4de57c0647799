// The window as a class first sees it, shown at its designed size: the rule's width,
// every tab reachable without scrolling, nothing of the hidden analog output showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "pages/flow_tab_widget.h"
#include "program/program_page.h"
#include "program/statement_builder.h"
#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

class FirstScreenTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->show();
    QApplication::processEvents();
  }
  void Show(Tab tab) {
    form->ShowTab(tab);
    QApplication::processEvents();
  }
  // Every tab of a flowing tab control lies inside its bar, which the control shows
  // whole.
  static void ExpectEveryTabVisible(QTabWidget* tabs) {
    auto* bar = qobject_cast<FlowTabBar*>(tabs->tabBar());
    ASSERT_NE(bar, nullptr) << tabs->objectName().toStdString() << " has a scrolling tab row";
    ASSERT_TRUE(tabs->isVisible()) << tabs->objectName().toStdString();
    EXPECT_TRUE(tabs->rect().contains(bar->geometry())) << tabs->objectName().toStdString();
    for (int i = 0; i < tabs->count(); ++i)
      EXPECT_TRUE(bar->rect().contains(bar->FlowRect(i)))
          << tabs->objectName().toStdString() << " " << tabs->tabText(i).toStdString();
  }
};

// The window's own minimum must not push it past the width the meters ask for.
TEST_F(FirstScreenTest, TheWindowHasTheRulesWidth) {
  EXPECT_EQ(form->width(), 441);
  EXPECT_EQ(form->width(), io->StartWidth());
  EXPECT_LE(form->minimumWidth(), 441);
}

TEST_F(FirstScreenTest, AllSixMainTabsSideBySide) {
  QTabBar* bar = form->PageControl1->tabBar();
  for (int i = 0; i < form->PageControl1->count(); ++i) {
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
    EXPECT_EQ(bar->tabRect(i).y(), bar->tabRect(0).y()) << i;
  }
  for (QToolButton* scroll : bar->findChildren<QToolButton*>()) EXPECT_FALSE(scroll->isVisible());
}

// What lies beyond the window's width (the analog output panel) shows no part of itself.
TEST_F(FirstScreenTest, TheIoTabShowsNoControlCutByTheRightEdge) {
  QWidget* page = form->TabSheet2;
  const int visibleWidth = form->width() - page->mapTo(form.get(), QPoint(0, 0)).x();
  ASSERT_GT(visibleWidth, io->Panel2->geometry().right());
  int beyond = 0;
  for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isHidden()) continue;
    const QRect place = control->geometry();
    EXPECT_TRUE(place.right() < visibleWidth || place.left() >= visibleWidth)
        << control->objectName().toStdString();
    if (place.left() >= visibleWidth) ++beyond;
  }
  EXPECT_EQ(beyond, 1);  // PanelAOUT, placed there to be shown by "Erweitert"
}

// Also after the window was wide, when fewer rows sufficed.
TEST_F(FirstScreenTest, EveryBuilderTabVisibleOnTheProgramTab) {
  Show(Tab::kProgram);
  ProgramPage& program = *form->programPage;
  EXPECT_EQ(program.PageControl2->currentWidget(), program.TabSheetRUN);
  for (int width : {441, 684, 441}) {
    form->resize(width, form->height());
    QApplication::processEvents();
    ExpectEveryTabVisible(program.PageControl2);
    for (int page : {9, 10}) {
      program.PageControl2->setCurrentIndex(page);
      QApplication::processEvents();
      QTabWidget* conditions =
          page == 9 ? program.builder->PageControl3 : program.builder->PageControl4;
      ExpectEveryTabVisible(conditions);
      // The condition's fields below the rows are not squeezed.
      EXPECT_GE(conditions->currentWidget()->height(),
                conditions->currentWidget()->minimumSizeHint().height());
    }
  }
}

// The builder page with the longest help text keeps all of it inside the rows' room.
TEST_F(FirstScreenTest, BuilderPagesKeepTheirFieldsAndHelpBelowTheRows) {
  Show(Tab::kProgram);
  QTabWidget* builder = form->programPage->PageControl2;
  for (int page = 0; page < 9; ++page) {
    builder->setCurrentIndex(page);
    QApplication::processEvents();
    EXPECT_GE(builder->currentWidget()->height(),
              builder->currentWidget()->minimumSizeHint().height())
        << builder->tabText(page).toStdString();
  }
}

TEST_F(FirstScreenTest, ErweitertShowsTheAnalogOutputWhole) {
  form->ToggleWideWindow();
  QApplication::processEvents();
  EXPECT_EQ(form->width(), 684);
  const QRect panel(io->PanelAOUT->mapTo(form.get(), QPoint(0, 0)), io->PanelAOUT->size());
  EXPECT_TRUE(form->rect().contains(panel));
  form->ToggleWideWindow();
  QApplication::processEvents();
  EXPECT_EQ(form->width(), 441);
}

}  // namespace
}  // namespace tarvik
