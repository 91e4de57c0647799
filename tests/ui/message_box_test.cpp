// The window's message boxes as they really open: every text is shown exactly as given,
// so a name from outside that looks like HTML appears literally instead of as markup.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>

#include "device/device_layer.h"
#include "recorders/yt_recorder_page.h"
#include "tests/device/fake_clock.h"
#include "ui/main_window.h"
#include "ui/start_page.h"

namespace tarvik {
namespace {

// Runs `open` and hands the first modal dialog of type D it shows to `answer`, which
// must close it. False when no such dialog opened.
template <typename D>
bool AnswerDialog(const std::function<void()>& open, const std::function<void(D&)>& answer) {
  bool opened = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) return;
    opened = true;
    answer(*dialog);
  });
  watch.start(0);
  open();
  return opened;
}

// What a message box showed while it was open.
struct ShownBox {
  Qt::TextFormat format = Qt::AutoText;
  QString title;
  QString text;
};

// Runs `open`, reads the message box it shows and clicks `button` in it.
ShownBox AnswerBox(const std::function<void()>& open,
                   QMessageBox::StandardButton button = QMessageBox::Ok) {
  ShownBox shown;
  const bool opened = AnswerDialog<QMessageBox>(open, [&](QMessageBox& box) {
    shown = {box.textFormat(), box.windowTitle(), box.text()};
    box.button(button)->click();
  });
  EXPECT_TRUE(opened) << "no message box";
  return shown;
}

// The window with its real boxes and dialogs, over the simulation on a fake clock.
class MessageBoxTest : public ::testing::Test {
 protected:
  testing::FakeClock clock;
  DeviceLayer devices{clock, std::make_unique<NoI2cBus>()};
  TForm1 form{devices, QStringList()};
  QTemporaryDir dir;
};

// A file name from outside as the save's messages show it: markup as text, direction
// and control characters as U+FFFD.
struct OutsideName {
  QString name;
  QString shown;
};
const OutsideName kOutsideNames[] = {
    {"<h1>Messung.csv", "<h1>Messung.csv"},
    {"Bild\u202Egnp.csv", "Bild\uFFFDgnp.csv"},
};

// A few samples of the time recorder, ready to be saved.
class SaveTest : public MessageBoxTest {
 protected:
  void SetUp() override {
    recorder.StartStopClick();
    for (int tick = 0; tick < 3; ++tick) {
      clock.ms += 700;
      recorder.YTtimerTimer();
    }
    recorder.StartStopClick();
  }
  void SaveAsCsv(const QString& path) {
    form.chooseFileToSave = [path](const QString&, const QString&, const QString&) { return path; };
    emit recorder.menu->aboutToShow();
    recorder.asCsv->trigger();
  }

  YtRecorderPage& recorder = *form.ytRecorder;
};

TEST_F(SaveTest, FailureShowsTheFileNameLiterally) {
  for (const OutsideName& file : kOutsideNames) {
    const QString missing = dir.filePath("fehlt/");  // a directory that is not there
    const ShownBox box = AnswerBox([&] { SaveAsCsv(missing + file.name); });
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_EQ(box.title, " Tarvik Rubrin");
    EXPECT_TRUE(box.text.startsWith("Die Datei \"" + missing + file.shown +
                                    "\" kann nicht gespeichert werden: "))
        << box.text.toStdString();
  }
}

TEST_F(SaveTest, StatusBarShowsTheFileNameLiterally) {
  for (const OutsideName& file : kOutsideNames) {
    SaveAsCsv(dir.filePath(file.name));
    EXPECT_EQ(form.StatusText(), " Gespeichert: " + dir.filePath(file.shown));
  }
}

TEST_F(MessageBoxTest, StartPageBoxesArePlainText) {
  StartPage& start = *form.startPage;
  const QString error = "<h1>Fehler</h1> in \"<b>firmware.hex</b>\"";
  const ShownBox shownError = AnswerBox([&] { start.showError(error); });
  EXPECT_EQ(shownError.format, Qt::PlainText);
  EXPECT_EQ(shownError.text, error);

  const QString question = "<h1>Hochladen?</h1>";
  bool confirmed = true;
  const ShownBox shownQuestion =
      AnswerBox([&] { confirmed = start.confirmUpload(question); }, QMessageBox::Cancel);
  EXPECT_EQ(shownQuestion.format, Qt::PlainText);
  EXPECT_EQ(shownQuestion.text, question);
  EXPECT_FALSE(confirmed);
  AnswerBox([&] { confirmed = start.confirmUpload(question); }, QMessageBox::Ok);
  EXPECT_TRUE(confirmed);
}

// The toolkit's dialog would ask about an existing file itself, showing its name as
// markup when it looks like HTML; it leaves the question to the window.
TEST_F(MessageBoxTest, SaveDialogLeavesTheOverwriteQuestionToTheWindow) {
  bool asksItself = true;
  QString chosen = "nicht abgebrochen";
  const bool opened = AnswerDialog<QFileDialog>(
      [&] { chosen = form.ChooseFileToSave("Speichern als CSV", "TY.csv", "CSV-Dateien (*.csv)"); },
      [&](QFileDialog& dialog) {
        asksItself = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        dialog.reject();
      });
  ASSERT_TRUE(opened);
  EXPECT_FALSE(asksItself);
  EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(MessageBoxTest, ReplacingAFileAsksWithItsNameAsItIs) {
  for (const OutsideName& file : kOutsideNames) {
    const QString path = dir.filePath(file.name);
    std::ofstream(path.toStdString()) << "alt";
    form.chooseFileToSave = [path](const QString&, const QString&, const QString&) { return path; };
    QString chosen;
    const ShownBox box = AnswerBox(
        [&] {
          chosen = form.ChooseFileToSave("Speichern als CSV", "TY.csv", "CSV-Dateien (*.csv)");
        },
        QMessageBox::Yes);
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_EQ(box.title, "Speichern als CSV");
    EXPECT_EQ(box.text, "Die Datei \"" + file.shown +
                            "\" existiert bereits.\nSoll sie überschrieben werden?");
    EXPECT_EQ(chosen, path);
  }
}

}  // namespace
}  // namespace tarvik
