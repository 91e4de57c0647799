#include "pages/flow_tab_widget.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

#include "pages/compact_tabs.h"

namespace tarvik {
namespace {

// The nearest shown tab beside `index` in `step` direction within the same row, or -1.
int NeighbourInRow(const std::vector<QRect>& places, int index, int step) {
  for (int i = index + step; i >= 0 && i < static_cast<int>(places.size()); i += step)
    if (!places[i].isNull()) return places[i].y() == places[index].y() ? i : -1;
  return -1;
}

QStyleOptionTab::TabPosition PositionInRow(bool first, bool last) {
  if (first && last) return QStyleOptionTab::OnlyOneTab;
  if (first) return QStyleOptionTab::Beginning;
  return last ? QStyleOptionTab::End : QStyleOptionTab::Middle;
}

}  // namespace

FlowTabBar::FlowTabBar(QWidget* parent) : QTabBar(parent) {
  UseCompactTabs(*this);
  setExpanding(false);
  setDrawBase(false);
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
  setAttribute(Qt::WA_Hover);
}

// Tabs go left to right and start a new row where the next one would not fit; a tab
// wider than the whole row gets a row of its own, cut to the row's width. As in any
// multi-row tab control, the row of the current tab lies next to the page below the
// bar, so that the tab joins its page: the rows turn round until it is the lowest, the
// rows above it following it in their order.
std::vector<QRect> FlowTabBar::Flow(int width) const {
  std::vector<QRect> places = Rows(width);
  const int current = currentIndex();
  if (current < 0 || current >= static_cast<int>(places.size()) || places[current].isEmpty())
    return places;
  const int rowHeight = places[current].height();
  const int rows = HeightFor(places) / rowHeight;
  const int shift = rows - 1 - places[current].y() / rowHeight;
  for (QRect& place : places)
    if (!place.isNull()) place.moveTop((place.y() / rowHeight + shift) % rows * rowHeight);
  return places;
}

// The rows in the order of the tabs, the first at the top.
std::vector<QRect> FlowTabBar::Rows(int width) const {
  int rowHeight = 0;
  for (int i = 0; i < count(); ++i)
    if (isTabVisible(i)) rowHeight = std::max(rowHeight, tabSizeHint(i).height());
  std::vector<QRect> places;
  int x = 0;
  int y = 0;
  for (int i = 0; i < count(); ++i) {
    if (!isTabVisible(i)) {
      places.emplace_back();
      continue;
    }
    const int tabWidth = std::min(tabSizeHint(i).width(), std::max(width, 1));
    if (x > 0 && x + tabWidth > width) {
      x = 0;
      y += rowHeight;
    }
    places.emplace_back(x, y, tabWidth, rowHeight);
    x += tabWidth;
  }
  return places;
}

int FlowTabBar::HeightFor(const std::vector<QRect>& places) {
  int height = 0;
  for (const QRect& place : places) height = std::max(height, place.bottom() + 1);
  return height;
}

int FlowTabBar::HeightFor(int width) const {
  return HeightFor(Rows(width));
}

int FlowTabBar::AvailableWidth() const {
  if (const auto* tabs = qobject_cast<const QTabWidget*>(parentWidget())) return tabs->width();
  return width();
}

QRect FlowTabBar::FlowRect(int index) const {
  const std::vector<QRect> places = Flow(width());
  return index >= 0 && index < static_cast<int>(places.size()) ? places[index] : QRect();
}

int FlowTabBar::RowCount() const {
  std::vector<int> rows;
  for (const QRect& place : Flow(width()))
    if (!place.isNull() && std::find(rows.begin(), rows.end(), place.y()) == rows.end())
      rows.push_back(place.y());
  return static_cast<int>(rows.size());
}

int FlowTabBar::FlowTabAt(QPoint position) const {
  const std::vector<QRect> places = Flow(width());
  for (int i = 0; i < static_cast<int>(places.size()); ++i)
    if (places[i].contains(position)) return i;
  return -1;
}

// As wide as all tabs in one row, as high as the rows they need in the width the tab
// control gives the bar.
QSize FlowTabBar::sizeHint() const {
  int natural = 0;
  for (int i = 0; i < count(); ++i)
    if (isTabVisible(i)) natural += tabSizeHint(i).width();
  return {natural, HeightFor(std::min(natural, AvailableWidth()))};
}

// The bar may become as narrow as its widest tab; its tabs then need more rows.
QSize FlowTabBar::minimumSizeHint() const {
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    if (isTabVisible(i)) widest = std::max(widest, tabSizeHint(i).width());
  return {widest, HeightFor(AvailableWidth())};
}

// ---- drawing ------------------------------------------------------------------------

// The current tab is drawn last, so that its frame lies on top of its neighbours'.
void FlowTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const std::vector<QRect> places = Flow(width());
  for (int i = 0; i < count(); ++i)
    if (i != currentIndex()) PaintTab(painter, places, i);
  if (currentIndex() >= 0) PaintTab(painter, places, currentIndex());
}

// The style draws each tab as the first, a middle or the last of its row.
void FlowTabBar::PaintTab(QStylePainter& painter, const std::vector<QRect>& places,
                          int index) const {
  if (places[index].isNull()) return;
  QStyleOptionTab option;
  initStyleOption(&option, index);
  option.rect = places[index];
  const int previous = NeighbourInRow(places, index, -1);
  const int next = NeighbourInRow(places, index, 1);
  option.position = PositionInRow(previous < 0, next < 0);
  option.selectedPosition = QStyleOptionTab::NotAdjacent;
  if (previous >= 0 && previous == currentIndex())
    option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
  if (next >= 0 && next == currentIndex())
    option.selectedPosition = QStyleOptionTab::NextIsSelected;
  option.state.setFlag(QStyle::State_MouseOver, index == hovered_);
  painter.drawControl(QStyle::CE_TabBarTab, option);
}

// ---- mouse ------------------------------------------------------------------------------
// QTabBar's own handlers find tabs by their places in one row; here the rows decide.

bool FlowTabBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
      const int index = event->type() == QEvent::HoverLeave
                            ? -1
                            : FlowTabAt(static_cast<QHoverEvent*>(event)->position().toPoint());
      if (index != hovered_) {
        hovered_ = index;
        update();
      }
      return true;
    }
    default:
      return QTabBar::event(event);
  }
}

// A press on a tab shows its page; tabs are not dragged.
void FlowTabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int index = FlowTabAt(event->position().toPoint());
  if (index >= 0) {
    emit tabBarClicked(index);
    if (isTabEnabled(index)) setCurrentIndex(index);
  }
}

void FlowTabBar::mouseMoveEvent(QMouseEvent*) {}

void FlowTabBar::mouseReleaseEvent(QMouseEvent*) {}

void FlowTabBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    emit tabBarDoubleClicked(FlowTabAt(event->position().toPoint()));
}

// ---- the tab control ---------------------------------------------------------------------

FlowTabWidget::FlowTabWidget(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new FlowTabBar(this));
}

FlowTabBar* FlowTabWidget::FlowBar() const {
  return static_cast<FlowTabBar*>(tabBar());
}

}  // namespace tarvik
