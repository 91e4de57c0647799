#pragma once
// A tab control whose tabs flow into as many rows as the width needs, so that every
// page's tab can be seen at once; a single scrolling row would hide the pages a pupil
// is looking for. The rows stand above the page, the current tab's row next to it.
// Pages, indices, captions and switching behave as in any QTabWidget.
#include <QTabBar>
#include <QTabWidget>
#include <vector>

class QStylePainter;

namespace tarvik {

class FlowTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit FlowTabBar(QWidget* parent = nullptr);

  // Where tab `index` is drawn and takes clicks: its place in the rows.
  QRect FlowRect(int index) const;
  int RowCount() const;
  // The tab at `position`, or -1.
  int FlowTabAt(QPoint position) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The tabs' places when they flow into rows of `width` pixels, the current tab's row
  // lowest.
  std::vector<QRect> Flow(int width) const;
  std::vector<QRect> Rows(int width) const;
  static int HeightFor(const std::vector<QRect>& places);
  // The width the bar gets: the tab control's width when it sits in one.
  int AvailableWidth() const;
  int HeightFor(int width) const;
  void PaintTab(QStylePainter& painter, const std::vector<QRect>& places, int index) const;

  int hovered_ = -1;
};

class FlowTabWidget : public QTabWidget {
  Q_OBJECT

 public:
  explicit FlowTabWidget(QWidget* parent = nullptr);

  FlowTabBar* FlowBar() const;
};

}  // namespace tarvik
