#pragma once
// Switching the window's timers from the pages that drive them.
#include <QTimer>

namespace tarvik {

// Switches a timer on or off; a timer that already runs keeps its phase.
inline void SetTimerEnabled(QTimer& timer, bool on) {
  if (!on)
    timer.stop();
  else if (!timer.isActive())
    timer.start();
}

}  // namespace tarvik
