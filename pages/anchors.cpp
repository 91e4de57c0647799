#include "pages/anchors.h"

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <cmath>
#include <optional>

namespace tarvik {
namespace {

struct Span {
  int start;
  int length;
};

// One direction of a control: `near` and `far` say which edges it is anchored to.
// Returns nothing to change when only the near edge holds it.
std::optional<Span> Follow(Span designed, int designedParent, int parent, bool near, bool far) {
  const int grown = parent - designedParent;
  if (near && far) return Span{designed.start, designed.length + grown};
  if (far) return Span{designed.start + grown, designed.length};
  if (!near)
    return Span{designed.start + static_cast<int>(std::nearbyint(grown / 2.0)), designed.length};
  return std::nullopt;
}

// Watches the parent's size and re-places the control from its design each time, so
// no rounding accumulates over many resizes.
class AnchorKeeper : public QObject {
 public:
  AnchorKeeper(QWidget& control, unsigned anchors, QSize designedParent)
      : QObject(&control),
        control_(control),
        anchors_(anchors),
        designed_(control.geometry()),
        designedParent_(designedParent) {
    control.parentWidget()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_.parentWidget() && event->type() == QEvent::Resize) Place();
    return false;
  }

 private:
  void Place() {
    const QSize parent = control_.parentWidget()->size();
    QRect place = control_.geometry();
    if (const auto across =
            Follow({designed_.x(), designed_.width()}, designedParent_.width(), parent.width(),
                   anchors_ & kAnchorLeft, anchors_ & kAnchorRight)) {
      place.setX(across->start);
      place.setWidth(across->length);
    }
    if (const auto down =
            Follow({designed_.y(), designed_.height()}, designedParent_.height(), parent.height(),
                   anchors_ & kAnchorTop, anchors_ & kAnchorBottom)) {
      place.setY(down->start);
      place.setHeight(down->length);
    }
    control_.setGeometry(place);
  }

  QWidget& control_;
  const unsigned anchors_;
  const QRect designed_;
  const QSize designedParent_;
};

}  // namespace

void KeepAnchored(QWidget& control, unsigned anchors, QSize designedParent) {
  new AnchorKeeper(control, anchors, designedParent);
}

}  // namespace tarvik
