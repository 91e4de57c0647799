/*
 * Tests loading and saving .tvk programs in the main window through the ProgramTabTest fixture.
 * The fixture provides form, page, files and the messages it collects. Dialog results come from a
 * replaced files.runDialog, and the other paths are direct SaveProgramFile and LoadProgramFile
 * calls, simulated drag and drop, and TForm1's command-line arguments. Every file lives in a
 * QTemporaryDir owned by the test. A saved file is the fixed [RuVi] header followed by the program
 * lines, each ended by '\n'. Each test checks the stored lines and the list, the window caption,
 * the current tab and the messages, and failures must leave the starting program untouched.
 */
#include "program/program_files.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>

#include "program_tab_fixture.h"
#include "tests/program_ui/program_lines.h"

namespace tarvik {
namespace {

// The header is nine lines. With kExample's three lines that gives the twelve newlines checked
// when the example is saved.
const QByteArray kHeader =
    "[RuVi]\nDatei=\nDatum=\nKlasse=\nInfo=\nDelay=0\nVersion=1.10\nAutor=Tarvik\nLine=10\n";
// kExample is the program the window starts with, so ExpectUnchanged compares against it.
const QStringList kExample = {"PROGRAMM", " Schreibe Hallo Welt, Analog A = A-Eingang", "ENDE."};
// kNested indents with one blank and then one tab per nesting level, and contains non-ASCII text,
// so a round trip through a file checks both.
const QStringList kNested = {"PROGRAMM",
                             " Wiederhole",
                             " \tWenn Eingang 0 = I Dann",
                             " \t\tSchreibe Grüße",
                             " \tSonst",
                             " \t\tAusgänge = OIOI",
                             " \tEndeWenn",
                             " Bis Zeit > 3 Sekunden",
                             "ENDE."};

QByteArray FileOf(const QStringList& lines) {
  return kHeader + lines.join('\n').toUtf8() + '\n';
}

class ProgramFilesTest : public ProgramTabTest {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  // Returns the path the file was written to. The QFile closes when the function returns, so the
  // content is on disk before a caller loads it.
  QString Write(const QString& name, const QByteArray& content) const {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    // A missing file gives an empty array, so a comparison fails instead of the test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The next dialog is confirmed with `path`.
  void Answer(const QString& path) {
    // The lambda replaces showing the dialog. It records which dialog would have appeared and
    // returns path as the user's choice, and an empty path acts as a cancel.
    files.runDialog = [this, path](QFileDialog* dialog) {
      shownDialogs << dialog;
      return path;
    };
  }
  // Files dragged onto the window and let go.
  void Drop(const QMimeData& data) {
    // Sends the enter event before the drop, in the order a real drag delivers them to the form.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
  }
  // The program and the caption are as the window created them.
  void ExpectUnchanged() {
    EXPECT_EQ(testing::StoredLines(page), kExample);
    EXPECT_EQ(page.ListBox1p->count(), kExample.size());
    // The starting caption begins with a blank, unlike the "Tarvik - path" caption set after a
    // load or save.
    EXPECT_EQ(form.windowTitle(), " Tarvik Rubrin");
  }

  QTemporaryDir dir;
  QList<QFileDialog*> shownDialogs;
};

TEST_F(ProgramFilesTest, DialogsHaveTheirTitlesFiltersAndNames) {
  EXPECT_EQ(files.SaveDialog1->objectName(), "SaveDialog1");
  EXPECT_EQ(files.SaveDialog1->windowTitle(), "Speichern unter");
  EXPECT_EQ(files.SaveDialog1->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(files.SaveDialog1->defaultSuffix(), "tvk");
  EXPECT_EQ(files.SaveDialog1->nameFilters(), QStringList{"Programme (*.tvk)"});
  // The save dialog starts with the name ohnename.tvk selected.
  EXPECT_TRUE(files.SaveDialog1->selectedFiles().value(0).endsWith("/ohnename.tvk"));
  EXPECT_EQ(files.OpenDialog1->objectName(), "OpenDialog1");
  EXPECT_EQ(files.OpenDialog1->windowTitle(), "Programm laden");
  EXPECT_EQ(files.OpenDialog1->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(files.OpenDialog1->defaultSuffix(), "tvk");
  EXPECT_EQ(files.OpenDialog1->nameFilters(),
            (QStringList{"Programme (*.tvk)", "Arduino-Dateien (*.hex)"}));
}

TEST_F(ProgramFilesTest, SavingTheExampleWritesTheTwelveLines) {
  const QString path = Path("beispiel.tvk");
  Answer(path);
  files.MenuSpeichernClick();
  EXPECT_EQ(shownDialogs, QList<QFileDialog*>{files.SaveDialog1});
  EXPECT_EQ(Contents(path), FileOf(kExample));
  EXPECT_EQ(Contents(path).count('\n'), 12);
  EXPECT_EQ(form.windowTitle(), "Tarvik - " + path);
}

TEST_F(ProgramFilesTest, SavedProgramLoadsBackThroughTheDialog) {
  testing::SetStoredLines(page, kNested);
  const QString path = Path("verschachtelt.tvk");
  ASSERT_TRUE(files.SaveProgramFile(path));
  EXPECT_EQ(Contents(path), FileOf(kNested));
  testing::SetStoredLines(page, kExample);
  // The tab, the selected row and the interpreter's line pointer are moved away from their start,
  // so the checks after the load show that it resets each of them.
  page.PageControl2->setCurrentIndex(0);
  SelectVisible(2);
  page.interpreter().SetLinePointer(2);

  Answer(path);
  files.MenuLadenClick();
  EXPECT_EQ(shownDialogs, QList<QFileDialog*>{files.OpenDialog1});
  EXPECT_EQ(testing::StoredLines(page), kNested);
  // The list shows the stored indent " \t\t" as nine blanks.
  EXPECT_EQ(page.ListBox1p->item(3)->text(), "         Schreibe Grüße");
  EXPECT_EQ(page.ListBox1p->currentRow(), 0);
  EXPECT_EQ(page.ListBox1p->selectedItems().size(), 1);
  EXPECT_EQ(page.PageControl2->currentWidget(), page.TabSheetRUN);
  EXPECT_EQ(form.windowTitle(), "Tarvik - " + path);
  EXPECT_EQ(page.interpreter().LinePointer(), 0);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ProgramFilesTest, CrLfFileLoadsLikeLfFile) {
  QByteArray crlf = FileOf(kNested);
  crlf.replace("\n", "\r\n");
  ASSERT_TRUE(files.LoadProgramFile(Write("crlf.tvk", crlf)));
  EXPECT_EQ(testing::StoredLines(page), kNested);
}

// An older file in Windows-1252 loads with its umlauts, and the status bar says once
// that it was decoded; a UTF-8 file says nothing of the kind.
TEST_F(ProgramFilesTest, Windows1252FileLoadsWithItsUmlautsAndSaysSo) {
  // These bytes are not valid UTF-8, so the loader reads the file as Windows-1252.
  ASSERT_TRUE(files.LoadProgramFile(
      Write("alt.tvk", kHeader + "PROGRAMM\n Ausg\xe4nge = 5\n Schreibe Gr\xfc\xdf"
                                 "e\nENDE.\n")));
  EXPECT_EQ(testing::StoredLines(page),
            (QStringList{"PROGRAMM", " Ausgänge = 5", " Schreibe Grüße", "ENDE."}));
  EXPECT_EQ(form.StatusBar1->currentMessage(), " Datei als Windows-1252 gelesen");
  EXPECT_TRUE(messages.isEmpty());

  // Clearing the status first shows that the following UTF-8 load sets no message of its own.
  form.ShowStatus({});
  ASSERT_TRUE(files.LoadProgramFile(Write("neu.tvk", FileOf(kNested))));
  EXPECT_EQ(form.StatusBar1->currentMessage(), "");
}

TEST_F(ProgramFilesTest, HexFileFromTheArduinoFilterIsIgnoredSilently) {
  // The content is Intel HEX records. Choosing the file through the open dialog changes nothing
  // and shows no message.
  Answer(Write("sketch.hex", ":100000000C9434000C9446000C9446000C94460061\n:00000001FF\n"));
  files.MenuLadenClick();
  ExpectUnchanged();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(page.PageControl2->currentWidget(), page.TabSheetRUN);
}

TEST_F(ProgramFilesTest, FilesThatCannotBeLoadedAreNamedInOneMessage) {
  // Three ways to fail: a file with a header but no proper program lines, a path that doesn't
  // exist, and the directory itself.
  const QString cases[] = {
      Write("leer.tvk", "[RuVi]\nDatei=\n Programm\nENDE.\n"),
      Path("fehlt.tvk"),
      dir.path(),
  };
  for (const QString& path : cases) {
    messages.clear();
    Answer(path);
    files.MenuLadenClick();
    ASSERT_EQ(messages.size(), 1) << path.toStdString();
    EXPECT_TRUE(messages[0].contains("\"" + path + "\" kann nicht geladen werden"))
        << messages[0].toStdString();
    ExpectUnchanged();
  }
  // After the loop messages[0] holds the directory's message, which also says that the path is a
  // directory.
  EXPECT_TRUE(messages[0].contains("Verzeichnis"));
}

TEST_F(ProgramFilesTest, FailedSaveKeepsTheCaptionAndNamesTheFile) {
  // A file in a subdirectory that doesn't exist, and the temporary directory itself, both fail to
  // save.
  for (const QString& path : {Path("fehlt/p.tvk"), dir.path()}) {
    messages.clear();
    EXPECT_FALSE(files.SaveProgramFile(path));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("\"" + path + "\" kann nicht gespeichert werden"));
    ExpectUnchanged();
  }
}

// A file name's direction and control characters show as U+FFFD in the messages and
// the caption, so that the name cannot turn them round.
TEST_F(ProgramFilesTest, FileNamesAreShownWithoutControlCharacters) {
  // U+202E and the bell character each become one U+FFFD.
  const QString name = "Ampel\u202Ekvt.exe\a";
  const QString shown = "Ampel\uFFFDkvt.exe\uFFFD";
  // Both calls fail because "fehlt" doesn't exist, giving the save message first and the load
  // message second.
  EXPECT_FALSE(files.SaveProgramFile(Path("fehlt/" + name)));
  EXPECT_FALSE(files.LoadProgramFile(Path("fehlt/" + name)));
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].contains("\"" + Path("fehlt/" + shown) + "\" kann nicht gespeichert"))
      << messages[0].toStdString();
  EXPECT_TRUE(messages[1].contains("\"" + Path("fehlt/" + shown) + "\" kann nicht geladen"))
      << messages[1].toStdString();
  // This file does exist, so the load succeeds and the caption shows the name with its
  // replacements.
  ASSERT_TRUE(files.LoadProgramFile(Write(name, FileOf(kExample))));
  EXPECT_EQ(form.windowTitle(), "Tarvik - " + Path(shown));
}

TEST_F(ProgramFilesTest, CancelledDialogsDoNothing) {
  Answer({});
  files.MenuLadenClick();
  files.MenuSpeichernClick();
  ExpectUnchanged();
  // An empty directory proves the cancelled save wrote no file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

TEST_F(ProgramFilesTest, DroppedFilesLoadOnlyTheFirstAndShowTheProgramTab) {
  const QString first = Write("erstes.tvk", FileOf(kNested));
  const QString second = Write("zweites.tvk", FileOf(kExample));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
  // Only the first URL is loaded, and the window switches to the program tab with row 0 selected.
  Drop(data);
  EXPECT_EQ(testing::StoredLines(page), kNested);
  EXPECT_EQ(form.windowTitle(), "Tarvik - " + first);
  EXPECT_EQ(form.PageControl1->currentIndex(), static_cast<int>(Tab::kProgram));
  EXPECT_EQ(page.ListBox1p->currentRow(), 0);
}

TEST_F(ProgramFilesTest, DroppedFileThatIsNoProgramChangesNothing) {
  QMimeData data;
  // A PNG header isn't a program. The drop leaves the program, the caption and the I/O tab as they
  // were, with no message.
  data.setUrls({QUrl::fromLocalFile(Write("bild.png", "\x89PNG\r\n"))});
  Drop(data);
  ExpectUnchanged();
  EXPECT_EQ(form.PageControl1->currentIndex(), static_cast<int>(Tab::kIo));
  EXPECT_TRUE(messages.isEmpty());
}

TEST(CommandLine, ProgramNamedFirstOpensOnTheProgramTab) {
  QTemporaryDir dir;
  const QString path = dir.filePath("start.tvk");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(FileOf(kNested));
  file.close();
  testing::FakeClock clock;
  // A fake clock and NoI2cBus let the form be built without hardware.
  DeviceLayer devices{clock, std::make_unique<NoI2cBus>()};
  // Only the first argument is loaded, and the second names a file that doesn't exist.
  TForm1 form(devices, {path, dir.filePath("zweites.tvk")});
  EXPECT_EQ(form.PageControl1->currentIndex(), static_cast<int>(Tab::kProgram));
  EXPECT_EQ(testing::StoredLines(*form.programPage), kNested);
  EXPECT_EQ(form.programPage->ListBox1p->currentRow(), 0);
  EXPECT_EQ(form.windowTitle(), "Tarvik - " + path);
}

TEST(CommandLine, ArgumentThatIsNoProgramLeavesTheExampleOnTheIoTab) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sketch.hex");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(":00000001FF\n");
  file.close();
  testing::FakeClock clock;
  DeviceLayer devices{clock, std::make_unique<NoI2cBus>()};
  // An argument that isn't a program is ignored without a message, so the example stays loaded and
  // the caption keeps its starting text.
  TForm1 form(devices, {path});
  EXPECT_EQ(form.PageControl1->currentIndex(), static_cast<int>(Tab::kIo));
  EXPECT_EQ(testing::StoredLines(*form.programPage), kExample);
  EXPECT_EQ(form.windowTitle(), " Tarvik Rubrin");
}

}  // namespace
}  // namespace tarvik
