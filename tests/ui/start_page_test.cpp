/*
 * Tests the start tab of the main window: its designed controls, how they move as the window is
 * resized, the version and scroll texts, the scrolling label, the hex-to-source tool, the maker
 * links and the upload button. The fixture swaps the upload question, error reports and link
 * opening for lambdas that record into lists, so a test reads what the window would have shown.
 * Upload tests run against a scripted bootloader on a pseudo-terminal, or against an emulated Uno
 * whose clock the window's device layer follows. A parameterised suite repeats the emulated upload
 * while one of three readers runs on its own timer.
 */
#include "ui/start_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <optional>

#include "program/program_page.h"
#include "recorders/bit_recorder_page.h"
#include "tests/firmware/emulated_uno.h"
#include "tests/firmware/stk500_peer.h"
#include "tests/program_ui/program_lines.h"
#include "tests/ui/window_fixture.h"
#include "tools/board_peer.h"
#include "ui/start_page_text.h"

namespace tarvik {
namespace {

class StartPageTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    page = form->startPage;
    // Installed after the base SetUp has built the window, so no dialog waits for a click; the
    // upload question returns `confirm`, which a test sets before clicking.
    page->confirmUpload = [this](const QString& text) {
      dialogs << text;
      return confirm;
    };
    page->showError = [this](const QString& text) { errors << text; };
    page->openUrl = [this](const QUrl& url) { urls << url; };
  }

  StartPage* page = nullptr;
  bool confirm = true;
  QStringList dialogs, errors;
  QList<QUrl> urls;
};

TEST_F(StartPageTest, ControlsAsDesigned) {
  EXPECT_EQ(Find<QLabel>("Label3")->text(), "Tarvik");
  EXPECT_EQ(Find<QLabel>("Label11")->text(), "Rubrin Edition");
  EXPECT_EQ(Find<QPushButton>("Button3")->text(), "&Arduino Uno R3 einmalig einrichten");
  EXPECT_EQ(Find<QPlainTextEdit>("dmemo")->toPlainText(), "Debugger Hex-Loader");
  for (const char* hidden : {"PanelScroll", "dmemo", "Hex2Pas", "Label12"})
    EXPECT_TRUE(Find<QWidget>(hidden)->isHidden()) << hidden;
  // The label starts 98 above the scroll panel's top and is 880 high; the scroll tests below start
  // from this place.
  EXPECT_EQ(Find<QLabel>("LabelScroll")->geometry(), QRect(-1, -98, 400, 880));
  EXPECT_FALSE(form->TimerScroll->isActive());
  EXPECT_EQ(form->TimerScroll->interval(), 100);

  auto* dialog = Find<QFileDialog>("OpenDialogHEX");
  EXPECT_EQ(dialog->windowTitle(), "Binär-Datei hochladen");
  EXPECT_EQ(dialog->defaultSuffix(), "hex");
  EXPECT_EQ(dialog->nameFilters(), QStringList{"Arduino HEX-Dateien (*.hex)"});
}

// Anchored controls keep their designed distances to the tab's edges they are anchored
// to (the tab was designed 429 x 426); the scroll panel, anchored to neither the top nor
// the bottom, keeps its place relative to the middle, and its text stays centred in it.
TEST_F(StartPageTest, AnchoredControlsFollowTheEdgesOfTheTab) {
  // Which vertical edge of the tab a control follows.
  enum Down { kTop, kBottom, kMiddle };
  const struct {
    const char* name;
    QRect designed;
    bool right;
    Down down;
  } controls[] = {
      {"Label3", {2, 16, 408, 110}, true, kTop},
      {"PanelScroll", {24, 261, 381, 76}, true, kMiddle},
      {"Button3", {40, 300, 344, 25}, true, kBottom},
      {"dmemo", {0, 150, 423, 144}, true, kBottom},
      {"LabelVersion", {6, 342, 406, 32}, true, kBottom},
      {"Label10", {114, 380, 180, 13}, true, kBottom},
      {"Label12", {2, 380, 102, 13}, false, kBottom},
  };
  // Shown and on the start tab so the layout runs; PanelScroll is hidden by design, so it is shown
  // for its place to be checked.
  form->show();
  form->ShowTab(Tab::kStart);
  page->PanelScroll->show();
  for (QSize window : {QSize(441, 475), QSize(700, 600), QSize(520, 470)}) {
    form->resize(window);
    QApplication::processEvents();
    const QSize tab = form->TabSheet1->size();
    // How far the tab is larger than designed; a tab of 688 x 551, for example, gives 259 x 125.
    const QSize grown = tab - QSize(429, 426);
    for (const auto& c : controls) {
      const QRect place = Find<QWidget>(c.name)->geometry();
      const QRect& d = c.designed;
      SCOPED_TRACE(::testing::Message()
                   << c.name << " in a window of " << window.width() << " x " << window.height());
      EXPECT_EQ(place.left(), d.left());
      EXPECT_EQ(place.width(), c.right ? d.width() + grown.width() : d.width());
      EXPECT_EQ(place.height(), d.height());
      // Half the growth, rounded half to even by nearbyint: with 125, 62.5 becomes 62, so
      // PanelScroll's top must be 261 + 62 = 323.
      const int middle = d.top() + static_cast<int>(std::nearbyint(grown.height() / 2.0));
      EXPECT_EQ(place.top(), c.down == kTop      ? d.top()
                             : c.down == kBottom ? d.top() + grown.height()
                                                 : middle);
    }
    // With the panel 259 wider (640), (640 - 381) / 2 = 129.5 rounds to 130, so the label's x must
    // be -1 + 130 = 129.
    const int centred =
        -1 + static_cast<int>(std::nearbyint((page->PanelScroll->width() - 381) / 2.0));
    EXPECT_EQ(page->LabelScroll->x(), centred);
  }
}

TEST_F(StartPageTest, VersionTextNamesToolkitCompilerAndSystem) {
  const std::string text = VersionText("6.4.2");
  const size_t cr = text.find('\r');
  ASSERT_NE(cr, std::string::npos);
  EXPECT_EQ(text.substr(0, 38), "Version 1.8 (beta) - Multiplattform - ");
  // Exactly one carriage return: the text has two lines.
  EXPECT_EQ(text.find('\r', cr + 1), std::string::npos);
  EXPECT_EQ(text.substr(cr + 1, 17), "2022/08/19 - Qt/G");
  // The toolkit version passed in is followed by the compiler's __VERSION__ string and then the
  // system part.
  EXPECT_NE(text.find("/6.4.2/" __VERSION__ " - OS "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 6), "-Linux");
  // The label uses the Qt the program was built with and shows the line break as a newline.
  EXPECT_EQ(Find<QLabel>("LabelVersion")->text(),
            QString::fromStdString(VersionText(QT_VERSION_STR)).replace('\r', '\n'));
}

TEST_F(StartPageTest, ScrollTextListsTheSketchesBetweenRules) {
  const std::string text = ScrollText();
  const std::string rule(70, '-');
  std::string start;
  for (int i = 0; i < 20; ++i) start += "\r\n";
  start += "//Arduino Sketch \r\n";
  EXPECT_EQ(text.substr(0, start.size()), start);
  // The text ends with a 70-dash rule and a space, 71 characters.
  EXPECT_EQ(text.substr(text.size() - 71), rule + " ");
  EXPECT_NE(text.find("Hier eine aktuellere Version:\r\n\r\n"), std::string::npos);
  size_t rules = 0;
  // Each search starts just past the previous rule, so a rule's 70 dashes are counted once.
  for (size_t at = text.find(rule); at != std::string::npos; at = text.find(rule, at + 70)) ++rules;
  EXPECT_EQ(rules, 3u);
}

TEST_F(StartPageTest, ScrollWrapsWhenTheBottomEdgeReachesTheTop) {
  // The label moves up one per tick; once its top reaches -880 (its bottom edge at the panel's
  // top) the next tick puts it at 137, below the panel.
  const struct { int top, next; } steps[] = {{-98, -99}, {-879, -880}, {-880, 137}, {137, 136}};
  for (auto s : steps) EXPECT_EQ(NextScrollTop(s.top, 880, 137), s.next) << s.top;

  // From the designed start the label wraps on tick 783, then every 1018 ticks.
  int top = -98, tick = 0;
  while (top != 137) top = NextScrollTop(top, 880, 137), ++tick;
  // From -98 to -880 takes 782 ticks, plus one for the wrap: 783. From 137 to -880 takes 1017,
  // plus the wrap: 1018.
  EXPECT_EQ(tick, 783);
  do top = NextScrollTop(top, 880, 137), ++tick;
  while (top != 137);
  EXPECT_EQ(tick, 783 + 1018);
}

TEST_F(StartPageTest, ClickStartsAndStopsTheScrollAndTicksMoveTheLabel) {
  auto* label = Find<QLabel>("LabelScroll");
  // Each click toggles the scroll timer.
  page->LabelScrollClick();
  EXPECT_TRUE(form->TimerScroll->isActive());
  page->TimerScrollTimer();
  EXPECT_EQ(label->y(), -99);
  page->LabelScrollClick();
  EXPECT_FALSE(form->TimerScroll->isActive());
  EXPECT_EQ(label->y(), -99);  // keeps its place while stopped

  // -880 is the last place before the wrap, so the next tick wraps.
  label->move(label->x(), -880);
  page->TimerScrollTimer();
  EXPECT_EQ(label->y(), io->Panel1->height());
}

TEST_F(StartPageTest, UploadCancelledChangesNothing) {
  // The upload question is answered no.
  confirm = false;
  const QString status = form->StatusText();
  page->Button3Click();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(dialogs[0].contains("An der gewählten Schnittstelle  muss ein\nArduino UNO R3"));
  EXPECT_EQ(form->StatusText(), status);
  EXPECT_EQ(page->dmemo->toPlainText(), "Debugger Hex-Loader");
}

TEST_F(StartPageTest, UploadWithoutAPortFailsToOpen) {
  // The fixture's device layer has no serial port, so opening fails; the memo is cleared, the
  // button comes back and the window moves to the I/O tab.
  page->Button3Click();
  EXPECT_EQ(form->StatusText(), "Schnittstellen-Fehler!");
  EXPECT_EQ(page->dmemo->toPlainText(), "");
  EXPECT_TRUE(page->Button3->isEnabled());
  EXPECT_EQ(form->PageControl1->currentIndex(), static_cast<int>(Tab::kIo));
}

TEST_F(StartPageTest, Hex2PasWritesTheSourceOrReportsTheFile) {
  QTemporaryDir dir;
  const QString hex = dir.filePath("blink.hex");
  QFile file(hex);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // One Intel HEX record line, so the source array has a single entry.
  file.write(":00000001FF\n");
  file.close();

  // An empty choice is a cancelled dialog: nothing is written.
  page->chooseHexFile = [] { return QString(); };
  page->Hex2PasClick();
  EXPECT_FALSE(QFile::exists(hex + ".pas"));

  page->chooseHexFile = [&] { return hex; };
  page->Hex2PasClick();
  QFile pas(hex + ".pas");
  ASSERT_TRUE(pas.open(QIODevice::ReadOnly));
  // The source lands next to the hex file, each hex line as a string in a Pascal constant array
  // sized 0..count-1.
  EXPECT_EQ(pas.readAll(), "Const lines: Array[0..0] of String = (\n':00000001FF');\n");
  EXPECT_TRUE(errors.isEmpty());

  // A missing file is reported once, by name.
  page->chooseHexFile = [&] { return dir.filePath("gone.hex"); };
  page->Hex2PasClick();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("gone.hex"));
}

TEST_F(StartPageTest, LinksOpenTheMakersPages) {
  page->Label10Click();
  page->Label12Click();
  ASSERT_EQ(urls.size(), 2);
  EXPECT_EQ(urls[0].host(), kMakerAddress);
  EXPECT_EQ(urls[1].host(), kMakerAddress);
  // Both links go to the same host but to different pages.
  EXPECT_NE(urls[0], urls[1]);
  EXPECT_EQ(Find<QLabel>("Label10")->text(), kMakerAddress);
}

// A board that falls silent in the middle of the transfer: the window names the page
// that failed and asks for the set-up again, and the button can be clicked again.
TEST_F(StartPageTest, FailedTransferIsReportedAndTheButtonComesBack) {
  testing::Stk500Bootloader bootloader;
  bootloader.fault = testing::PeerFault::kSilentAfterPages;
  // With three pages taken and the board then silent, the status names page 4 and the bootloader
  // holds exactly 3 pages.
  bootloader.faultPage = 3;
  // Each byte the window sends is handed to the scripted bootloader, whose returned bytes go back
  // over the pseudo-terminal.
  tools::BoardPeer board([&](uint8_t byte) { return bootloader.AnswerOnAPty(byte); });
  // Before the fake clock lets a wait pass, the peer finishes answering, so time-outs cost no real
  // time.
  clock.letPeerAct = [&] { board.WaitUntilIdle(); };
  io->ListBoxCOM->addItem(QString::fromStdString(board.name()));
  io->ListBoxCOM->setCurrentRow(io->ListBoxCOM->count() - 1);

  page->Button3Click();

  const QString status = form->StatusText();
  EXPECT_TRUE(status.startsWith("Übertragung bei Seite 4 von ")) << status.toStdString();
  EXPECT_TRUE(status.endsWith(" gescheitert. Bitte die Einrichtung wiederholen."));
  EXPECT_TRUE(page->dmemo->toPlainText().endsWith(status));
  EXPECT_TRUE(page->Button3->isEnabled());
  // The port is closed after the failure, so the next click starts fresh.
  EXPECT_FALSE(devices.PortOpen());
  // Lets the peer take every byte before its pages are counted.
  board.WaitUntilIdle();
  EXPECT_EQ(bootloader.pages.size(), 3u);
}

// The whole click against an emulated Uno that runs only its bootloader: the board
// program goes in, and the window connects to it by itself. The window's device layer
// keeps the board's time, so the upload's pauses last as long as for a real board.
class EmulatedUploadTest : public StartPageTest {
 protected:
  void SetUp() override {
    if (!testing::Built(TARVIK_UNO_EMULATOR) || !testing::Built(TARVIK_OPTIBOOT_HEX))
      GTEST_SKIP() << "emulator or bootloader not built";
    // The emulator runs only the bootloader image; BoardClock and the device layer over it are
    // built before StartPageTest::SetUp because the window takes *layer when it is constructed.
    uno.emplace(std::vector<std::string>{"--boot", TARVIK_OPTIBOOT_HEX});
    ASSERT_TRUE(uno->Running());
    boardTime.emplace(*uno);
    onBoardTime.emplace(*boardTime, std::make_unique<NoI2cBus>());
    layer = &*onBoardTime;
    StartPageTest::SetUp();
    // The list entry is "pts/" plus the emulator's terminal name.
    port = "pts/" + QString::fromStdString(uno->PtyName());
    io->ListBoxCOM->addItem(port);
    io->ListBoxCOM->setCurrentRow(io->ListBoxCOM->count() - 1);
    // Starting on the start tab makes the move to the I/O tab after the upload visible.
    form->PageControl1->setCurrentIndex(static_cast<int>(Tab::kStart));
  }
  void TearDown() override {
    // Closes the board-time layer's port before the window is destroyed in the base TearDown.
    if (onBoardTime) onBoardTime->ClosePort();
    StartPageTest::TearDown();
  }
  void ExpectUploadedAndConnected() {
    EXPECT_TRUE(
        page->dmemo->toPlainText().endsWith("Übertragung beendet. Arduino als Interface bereit."))
        << page->dmemo->toPlainText().toStdString() << "\n"
        << form->StatusText().toStdString();
    EXPECT_EQ(form->StatusText(),
              " Hardware an " + port + " verhält sich wie ein Arduino mit Norvex-Script");
    EXPECT_EQ(form->PageControl1->currentIndex(), static_cast<int>(Tab::kIo));
  }

  std::optional<testing::EmulatedUno> uno;
  std::optional<testing::BoardClock> boardTime;
  std::optional<DeviceLayer> onBoardTime;
  QString port;
};

TEST_F(EmulatedUploadTest, UploadToAnEmulatedUnoThenConnects) {
  page->Button3Click();
  ExpectUploadedAndConnected();
}

// The program's own readers run on their timers, which fire at the upload's update
// points: they measure the simulation, and the bootloader hears only the upload.
enum class Reader { kIoPolling, kBitRecording, kProgramRun };

// Used both for printing the parameter and as the suffix of each instantiated test's name.
const char* ReaderName(Reader reader) {
  switch (reader) {
    case Reader::kIoPolling:
      return "IoTabPolls";
    case Reader::kBitRecording:
      return "BitRecordingRuns";
    default:
      return "ProgramRuns";
  }
}

void PrintTo(Reader reader, std::ostream* os) {
  *os << ReaderName(reader);
}

class UploadWhileReading : public EmulatedUploadTest, public ::testing::WithParamInterface<Reader> {
 protected:
  // Starts the reader; returns the timer it reads on.
  QTimer* StartReader() {
    // Each reader runs on a different timer of the window, which is returned so the test can count
    // its ticks.
    switch (GetParam()) {
      case Reader::kIoPolling:
        form->Timer2->start();
        return form->Timer2;
      case Reader::kBitRecording:
        form->bitRecorder->StartStopClick();
        return form->DDTimer;
      case Reader::kProgramRun:
        // A stored program that keeps looping and reading the inputs until its condition sets Zahl
        // to 1.
        testing::SetStoredLines(*form->programPage,
                                {"PROGRAMM", " Wiederhole", " \tWenn Eingänge = 999 Dann",
                                 " \t\tZahl = 1", " \tEndeWenn", " Bis Zahl = 1", "ENDE."});
        form->programPage->Slider1->setValue(0);  // a line every millisecond
        form->programPage->ButtonRUNClick();
        return form->TimerRun;
    }
    return nullptr;
  }
};

TEST_P(UploadWhileReading, WritesAndVerifiesEveryPage) {
  QTimer* timer = StartReader();
  ASSERT_TRUE(timer->isActive());
  int ticks = 0;
  // Counts the reader's ticks during the blocking click.
  QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });

  page->Button3Click();

  EXPECT_GT(ticks, 0);  // the reader did run during the upload
  ExpectUploadedAndConnected();
  // Closing the port frees the emulated board for avrdude to read its flash.
  onBoardTime->ClosePort();
  // The skip comes after the upload checks, so they still run when avrdude or the image is
  // missing.
  if (!testing::Built(TARVIK_AVRDUDE) || !testing::Built(TARVIK_BOARD_HEX))
    GTEST_SKIP() << "avrdude or board image missing";
  // The emulator's flash must hold the board image exactly.
  EXPECT_TRUE(testing::FlashMatches(*uno, TARVIK_AVRDUDE, TARVIK_BOARD_HEX));
}

// One test per reader, named by ReaderName.
INSTANTIATE_TEST_SUITE_P(Readers, UploadWhileReading,
                         ::testing::Values(Reader::kIoPolling, Reader::kBitRecording,
                                           Reader::kProgramRun),
                         [](const ::testing::TestParamInfo<Reader>& info) {
                           return ReaderName(info.param);
                         });

}  // namespace
}  // namespace tarvik
