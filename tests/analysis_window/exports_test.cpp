// The analysis window's results out: pictures, the workbook read back by a spreadsheet
// reader, the one-page PDF worksheet and its print, and the message after a failed save.
#include <stdlib.h>

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/analysis_window/window_fixture.h"

namespace tarvik {
namespace {

// Reads the whole file in binary mode, so line endings and any non-text bytes come back unchanged;
// if the file cannot be opened, nothing is inserted and the result is empty.
std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// What a command prints; the test fails when it does not succeed.
std::string Output(const std::string& command) {
  // The command runs through the shell, so the paths joined into it must not contain spaces or
  // shell characters.
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  // fgets stops at each newline or after 511 characters, so the loop appends the output piece by
  // piece until end of stream.
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  // pclose gives the command's exit status; a nonzero status fails the test, but the output is
  // still returned so that later checks can show it.
  EXPECT_EQ(::pclose(pipe), 0) << command << "\n" << out;
  return out;
}

// Every test starts with an empty temporary directory and the discharge run, after a value-tool
// click on sample 7 (t = 7/10 = 0.7 s), so the exports have a result to carry.
class ExportsTest : public testing::AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    // mkdtemp replaces the XXXXXX in `dir` in place, so `dir` must stay a writable array; the
    // ASSERT stops the test before anything is saved elsewhere.
    ASSERT_NE(::mkdtemp(dir), nullptr);
    window.AddRun(testing::Discharge());
    window.ChooseTool(AnalysisWindow::Tool::kValue);
    ClickAt(PixelOf(0, 0, 7));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The fixture's save-dialog hook returns `chosenFile`, so setting it first answers the dialog
  // that the action opens; the path is returned even when the save fails.
  std::string SaveWith(QAction* action, const std::string& name) {
    const std::string path = std::string(dir) + "/" + name;
    chosenFile = QString::fromStdString(path);
    action->trigger();
    return path;
  }

  // The template is 27 characters plus the terminating NUL, which fits in 32.
  char dir[32] = "/tmp/analysis-export-XXXXXX";
};

TEST_F(ExportsTest, PictureAsPngOrSvg) {
  const std::string png = SaveWith(window.saveImage, "bild.png");
  // The fixture records each dialog as "title|name|filter", so section 0 is the title.
  EXPECT_EQ(fileDialogs.value(0).section('|', 0, 0), "Speichern als Bild");
  EXPECT_TRUE(
      fileDialogs.value(0).endsWith("/Auswertung.png|PNG-Bilder (*.png);;SVG-Bilder (*.svg)"))
      << fileDialogs.value(0).toStdString();
  const QImage picture(QString::fromStdString(png), "PNG");
  EXPECT_EQ(picture.size(), window.plot->size());

  // The same action writes SVG here, chosen from the file name's extension.
  const std::string svg = Contents(SaveWith(window.saveImage, "bild.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("t in s"), std::string::npos);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ExportsTest, ChartToTheClipboard) {
  window.copyChart->trigger();
  EXPECT_EQ(QApplication::clipboard()->image().size(), window.plot->size());
}

TEST_F(ExportsTest, WorkbookReadBackHasNumbersAndUnits) {
  const std::string path = SaveWith(window.saveWorkbook, "auswertung.xlsx");
  EXPECT_TRUE(fileDialogs.value(0).endsWith("/Auswertung.xlsx|Excel-Arbeitsmappen (*.xlsx)"));
  const std::string script = std::string(dir) + "/read.py";
  std::ofstream(script) << "import openpyxl, sys\n"
                           "book = openpyxl.load_workbook(sys.argv[1])\n"
                           "print(book.sheetnames)\n"
                           "run = book.worksheets[0]\n"
                           "print([c.value for c in run[1]])\n"
                           "print([(c.value, c.data_type) for c in run[9]])\n"
                           "print(run.max_row)\n"
                           "print([c.value for c in book['Ergebnisse'][4]])\n";
  EXPECT_EQ(Output("/usr/bin/python3 " + script + " " + path),
            "['TY-Schreiber', 'Ergebnisse']\n"
            "['t in s', 'U in V', 'I in mA']\n"
            "[(0.7, 'n'), (1.232984819708032, 'n'), (1.232984819708032, 'n')]\n"
            "22\n"
            "['U', 1.232984819708032, None, 'V']\n");
}

// One A4 page: the title, the results and the first rows of the values as text.
TEST_F(ExportsTest, PdfWorksheetOnOnePage) {
  const std::string path = SaveWith(window.savePdf, "blatt.pdf");
  EXPECT_TRUE(fileDialogs.value(0).endsWith("/Auswertung.pdf|PDF-Dateien (*.pdf)"));
  // pdfinfo and pdftotext read the file back independently of the window.
  const std::string info = Output("pdfinfo " + path);
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find(" pts (A4)\n"), std::string::npos) << info;
  const std::string text = Output("pdftotext -layout " + path + " -");
  // Numbers appear with a decimal comma, so "0,7" and "1,233" are looked for rather than "0.7".
  for (const char* expected :
       {"Tarvik – Auswertung: TY-Schreiber", "Ergebnisse", "Messwert: TY-Schreiber: U", "t = 0,7 s",
        "U = 1,233 V", "Messwerte: TY-Schreiber", "I in mA", "0,5"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(ExportsTest, PrintGivesTheSameWorksheet) {
  const std::string path = std::string(dir) + "/druck.pdf";
  // The hook stands in for the print dialog and sends the output to a PDF file, so the printed
  // page can be checked like the saved one.
  window.choosePrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    return true;
  };
  window.print->trigger();
  EXPECT_NE(Output("pdfinfo " + path).find("Pages:           1\n"), std::string::npos);
  EXPECT_NE(Output("pdftotext " + path + " -").find("t = 0,7 s"), std::string::npos);

  // Removing the earlier file first means the existence check can only pass if this print writes
  // nothing.
  window.choosePrinter = [](QPrinter&) { return false; };  // cancelled: nothing printed
  std::filesystem::remove(path);
  window.print->trigger();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ExportsTest, AFailedSaveNamesTheFileAndTheReason) {
  for (QAction* action : {window.saveImage, window.saveWorkbook, window.savePdf}) {
    messages.clear();
    // The subdirectory "fehlt" does not exist, so each save fails when it opens the file.
    const std::string path = SaveWith(action, "fehlt/datei");
    // ASSERT leaves the loop at the first action that does not give exactly one message.
    ASSERT_EQ(messages.size(), 1) << action->text().toStdString();
    EXPECT_EQ(messages[0], "Die Datei \"" + QString::fromStdString(path) +
                               "\" kann nicht gespeichert werden: Datei oder Verzeichnis nicht "
                               "gefunden.");
  }
}

TEST_F(ExportsTest, ACancelledDialogWritesNothing) {
  // An empty chosen file is how the dialog hook reports a cancel.
  chosenFile.clear();
  for (QAction* action : {window.saveImage, window.saveWorkbook, window.savePdf}) action->trigger();
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace tarvik
