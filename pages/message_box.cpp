/*
 * Shows a modal box whose text format is forced to plain text, so the text is never read as
 * markup, and returns the standard button the box was left with.
 */
#include "pages/message_box.h"

namespace tarvik {

QMessageBox::StandardButton ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon,
                                             const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, title, text, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  box.exec();
  return box.standardButton(box.clickedButton());
}

}  // namespace tarvik
