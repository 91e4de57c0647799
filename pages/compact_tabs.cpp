#include "pages/compact_tabs.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>

namespace tarvik {
namespace {

// The application's style with one metric changed: the room beside a tab's caption.
// The style sizes the tab and places the caption with the same metric, so the caption
// stays centred and is never clipped.
class CompactTabStyle : public QProxyStyle {
 public:
  CompactTabStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return kCompactTabPadding;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

void UseCompactTabs(QTabBar& bar) {
  auto* style = new CompactTabStyle;
  style->setParent(&bar);
  bar.setStyle(style);
}

}  // namespace tarvik
