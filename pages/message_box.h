#pragma once
// Modal message boxes that show their text exactly as given. The toolkit's own boxes
// guess the format, and a text that merely looks like HTML — a file named
// "<h1>Messung.csv" in a save failure — would be drawn as markup, the name lost. None
// of the program's messages is markup, and many carry a name from outside.
#include <QMessageBox>

namespace tarvik {

// Shows `text` as plain text in a box titled `title` over `parent` until a button is
// clicked; returns that button (the escape button when the box is closed).
QMessageBox::StandardButton ShowPlainMessage(
    QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

}  // namespace tarvik
