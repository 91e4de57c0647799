// Program entry: tarvik [programfile]
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QScreen>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "device/atomic_file.h"
#include "device/device_layer.h"
#include "experiment/autosave.h"
#include "ui/command_line.h"
#include "ui/german_toolkit_texts.h"
#include "ui/main_window.h"
#include "ui/recording_safety.h"

namespace {

// Qt wants a private runtime directory and complains on the terminal when the session
// has none (for example when started as root from a console); provide one quietly.
void EnsureRuntimeDirectory() {
  if (getenv("XDG_RUNTIME_DIR")) return;
  const std::string dir = "/tmp/runtime-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  struct stat st;
  if (stat(dir.c_str(), &st) == 0 && st.st_uid == getuid() && (st.st_mode & 0077) == 0)
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  tarvik::LetFileSizeLimitFailWrites();
  if (const auto answer = tarvik::AnswerBeforeWindow(argc, argv, environ)) {
    std::fputs(answer->text.c_str(), answer->exitStatus == 0 ? stdout : stderr);
    return answer->exitStatus;
  }
  EnsureRuntimeDirectory();
  QApplication app(argc, argv);  // Qt 6 scales to the screen's resolution by itself
  QTranslator german;
  tarvik::InstallGermanToolkitTexts(german);
  QStringList arguments = app.arguments();
  arguments.removeFirst();
  // The program's one device layer: the system clock, the host's I²C bus and /dev.
  tarvik::DeviceLayer devices(tarvik::SystemTime(), tarvik::MakeHostI2cBus());
  tarvik::TForm1 window(devices, arguments);
  // Running recordings go to an autosave in the user's state directory; after a normal
  // end it is removed again.
  tarvik::RecordingSafety safety(window, tarvik::experiment::AutosaveDirectory(
                                             std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
  const QRect screen = window.screen()->availableGeometry();
  window.move(screen.center() - window.rect().center());
  window.show();
  // What a crash left of an earlier run's recordings, offered before anything else.
  safety.OfferRecovery(
      [&window](const tarvik::experiment::Experiment& experiment) { window.ShowRuns(experiment); });
  return app.exec();
}
