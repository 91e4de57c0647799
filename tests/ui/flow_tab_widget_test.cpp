#include "pages/flow_tab_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <map>
#include <vector>

namespace tarvik {
namespace {

// More captions than one row of the narrow window holds.
const char* const kCaptions[] = {"Ausgang",   "Ausgänge",           "Zahl",          "Warte",
                                 "Uhr Start", "Uhr Stop",           "Neues Blatt",   "SignalTon",
                                 "Schreibe",  "Wiederhole ... Bis", "Wenn ... Dann", "RUN"};

class FlowTabWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* caption : kCaptions) tabs.addTab(new QWidget, QString::fromUtf8(caption));
    Resize(437, 152);
    tabs.show();
    QApplication::processEvents();
  }
  void Resize(int width, int height) {
    tabs.resize(width, height);
    QApplication::processEvents();
  }
  void Press(QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
  }
  void Key(Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &event);
  }
  // Every tab lies inside the bar, and no two tabs share a pixel.
  void ExpectAllTabsSeparateInsideTheBar() {
    for (int i = 0; i < tabs.count(); ++i) {
      EXPECT_TRUE(bar->rect().contains(bar->FlowRect(i))) << kCaptions[i];
      for (int j = 0; j < i; ++j)
        EXPECT_FALSE(bar->FlowRect(i).intersects(bar->FlowRect(j))) << kCaptions[i];
    }
  }

  FlowTabWidget tabs;
  FlowTabBar* bar = tabs.FlowBar();
};

TEST_F(FlowTabWidgetTest, TabsFlowIntoRowsThatTheBarHolds) {
  EXPECT_GT(bar->RowCount(), 1);
  ExpectAllTabsSeparateInsideTheBar();
  EXPECT_EQ(bar->width(), tabs.width());
  // The page lies below the rows, never over a tab.
  EXPECT_GE(tabs.currentWidget()->mapTo(&tabs, QPoint(0, 0)).y(), bar->geometry().bottom());
}

TEST_F(FlowTabWidgetTest, ANarrowerControlGetsMoreRowsAndATallerBar) {
  const int rows = bar->RowCount();
  const int height = bar->height();
  Resize(200, 300);
  EXPECT_GT(bar->RowCount(), rows);
  EXPECT_GT(bar->height(), height);
  ExpectAllTabsSeparateInsideTheBar();
  EXPECT_GE(tabs.currentWidget()->mapTo(&tabs, QPoint(0, 0)).y(), bar->geometry().bottom());
  Resize(2000, 152);
  EXPECT_EQ(bar->RowCount(), 1);
}

TEST_F(FlowTabWidgetTest, APressOnATabShowsItsPage) {
  for (int i = tabs.count() - 1; i >= 0; --i) {
    Press(bar->FlowRect(i).center());
    EXPECT_EQ(tabs.currentIndex(), i) << kCaptions[i];
    EXPECT_EQ(tabs.currentWidget(), tabs.widget(i));
  }
  Press(QPoint(bar->width() - 1, bar->height() - 1));  // right of the last row's tabs
  EXPECT_EQ(tabs.currentIndex(), 0);
}

// The tabs in each row, the rows top to bottom.
std::vector<std::vector<int>> RowsOf(const FlowTabBar& bar) {
  std::map<int, std::vector<int>> byTop;
  for (int i = 0; i < bar.count(); ++i) byTop[bar.FlowRect(i).y()].push_back(i);
  std::vector<std::vector<int>> rows;
  for (const auto& [top, row] : byTop) rows.push_back(row);
  return rows;
}

// As in multi-row tab controls, the current tab's row moves next to the page and the
// rows keep their turn: those below it go to the top. Each tab keeps its place in its row.
TEST_F(FlowTabWidgetTest, TheCurrentTabsRowLiesNextToThePage) {
  Resize(200, 300);
  tabs.setCurrentIndex(tabs.count() - 1);
  const std::vector<std::vector<int>> rows = RowsOf(*bar);  // the flow's order, unturned
  ASSERT_GE(rows.size(), 3u);
  std::vector<int> lefts;
  for (int i = 0; i < tabs.count(); ++i) lefts.push_back(bar->FlowRect(i).x());
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int index : rows[r]) {
      tabs.setCurrentIndex(index);
      std::vector<std::vector<int>> turned(rows.begin() + long(r) + 1, rows.end());
      turned.insert(turned.end(), rows.begin(), rows.begin() + long(r) + 1);
      EXPECT_EQ(RowsOf(*bar), turned) << kCaptions[index];
      EXPECT_EQ(bar->FlowRect(index).bottom(), bar->height() - 1) << kCaptions[index];
      ExpectAllTabsSeparateInsideTheBar();
      for (int i = 0; i < tabs.count(); ++i) EXPECT_EQ(bar->FlowRect(i).x(), lefts[i]);
    }
  }
}

// A press goes to the tab drawn under it, wherever the rows have moved, and arrow keys
// still go by index from there.
TEST_F(FlowTabWidgetTest, PressesAndKeysFollowTheTurnedRows) {
  tabs.setCurrentIndex(0);
  const int upper = RowsOf(*bar).front().front();
  ASSERT_NE(bar->FlowRect(upper).y(), bar->FlowRect(0).y());
  const QPoint place = bar->FlowRect(upper).center();
  Press(place);
  EXPECT_EQ(tabs.currentIndex(), upper);
  EXPECT_NE(bar->FlowTabAt(place), upper);  // its row has come down
  Key(Qt::Key_Left);
  EXPECT_EQ(tabs.currentIndex(), upper - 1);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(tabs.currentIndex(), upper + 1);
}

TEST_F(FlowTabWidgetTest, ArrowKeysGoToTheNeighbouringPage) {
  tabs.setCurrentIndex(7);  // the end of the first row: the next page is in the next row
  Key(Qt::Key_Right);
  EXPECT_EQ(tabs.currentIndex(), 8);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  EXPECT_EQ(tabs.currentIndex(), 6);
}

// The control may be narrowed to its widest tab, not to the width of all tabs.
TEST_F(FlowTabWidgetTest, TheTabsDoNotWidenTheControl) {
  int widest = 0;
  for (int i = 0; i < tabs.count(); ++i) widest = std::max(widest, bar->FlowRect(i).width());
  EXPECT_EQ(bar->minimumSizeHint().width(), widest);
  EXPECT_LT(tabs.minimumSizeHint().width(), 200);
}

}  // namespace
}  // namespace tarvik
