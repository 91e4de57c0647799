#pragma once
// The one way pages create their controls: a child of `parent` carrying its designed
// name as objectName (tests and the window find controls by it), optionally at its
// designed place.
#include <QRect>
#include <QWidget>

namespace tarvik {

template <typename W>
W* Make(QWidget* parent, const char* name) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  return widget;
}

template <typename W>
W* Make(QWidget* parent, const char* name, QRect geometry) {
  W* widget = Make<W>(parent, name);
  widget->setGeometry(geometry);
  return widget;
}

}  // namespace tarvik
