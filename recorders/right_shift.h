#pragma once
// Whether the right-hand Shift key is held. Qt's modifier flags do not tell the two
// Shift keys apart, so the key events themselves are watched application-wide and the
// right key is recognised by its native key code.
#include <QObject>

namespace tarvik {

class RightShiftTracker : public QObject {
  Q_OBJECT

 public:
  // Starts watching (once per application) and tells whether the key is down now.
  static bool Held();
  static void Install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
  static bool held_;
};

}  // namespace tarvik
