// Program entry: tarvik [programfile]
#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);  // Qt 6 scales to the screen's resolution by itself
  QStringList arguments = app.arguments();
  arguments.removeFirst();
  tarvik::TForm1 window(arguments);
  window.show();
  return app.exec();
}
