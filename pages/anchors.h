#pragma once
// Controls placed at designed positions that follow the edges of their parent when it
// is resized, the way the designed form anchors them.
#include <QSize>

class QWidget;

namespace tarvik {

enum Anchor : unsigned {
  kAnchorLeft = 1,
  kAnchorTop = 2,
  kAnchorRight = 4,
  kAnchorBottom = 8,
};

// From now on, whenever the parent of `control` is resized, keeps the control's
// designed distances to the parent's edges named in `anchors`; the control's present
// geometry is its design for a parent of `designedParent`. Anchored to both edges of a
// direction, the control stretches; to neither, it keeps its place relative to the
// parent's centre; to the near edge only, it is left alone in that direction.
void KeepAnchored(QWidget& control, unsigned anchors, QSize designedParent);

}  // namespace tarvik
