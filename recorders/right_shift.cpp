/*
 * Tracks the right Shift key with one event filter installed on the application object. Held()
 * calls Install() first, so the first query starts the watching and reports false until a key
 * event arrives; an application object must exist by then. The filter only reads events and passes
 * every one on.
 */
#include "recorders/right_shift.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tarvik {
namespace {

// X11 keysym of the right Shift key, and its scan code on PC keyboards.
constexpr quint32 kRightShiftKeysym = 0xffe2;
constexpr quint32 kRightShiftScanCode = 62;

// Either native code counts; a Shift press matching neither leaves held_ unchanged.
bool IsRightShift(const QKeyEvent& key) {
  return key.key() == Qt::Key_Shift && (key.nativeVirtualKey() == kRightShiftKeysym ||
                                        key.nativeScanCode() == kRightShiftScanCode);
}

}  // namespace

bool RightShiftTracker::held_ = false;

void RightShiftTracker::Install() {
  // The static pointer makes repeated calls install the filter only once.
  static RightShiftTracker* tracker = nullptr;
  if (tracker) return;
  tracker = new RightShiftTracker(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(tracker);
}

bool RightShiftTracker::Held() {
  Install();
  return held_;
}

bool RightShiftTracker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Auto-repeated presses keep it true; only a release clears it.
      if (IsRightShift(*static_cast<QKeyEvent*>(event))) held_ = event->type() == QEvent::KeyPress;
      break;
    case QEvent::ApplicationDeactivate:  // the release goes to another program
      held_ = false;
      break;
    default:
      break;
  }
  // The base result is returned, so no event is swallowed.
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvik
