// The save items of the three recorder charts' menus: after the given copy items, one
// file dialog each, the file written whole or a message saying why not.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "recorders/bit_recorder_page.h"
#include "recorders/xy_recorder_page.h"
#include "recorders/yt_recorder_page.h"
#include "tests/device/interrupted_save.h"
#include "tests/recorder_pages/page_fixture.h"

namespace tarvik {
namespace {

// What differs between the recorders: the timer handler, the suggested file name, the
// menu and the spreadsheet's header row at the start-up settings.
template <typename Page>
struct Recording;

template <>
struct Recording<YtRecorderPage> {
  static void Tick(YtRecorderPage& page) { page.YTtimerTimer(); }
  static constexpr const char* kStem = "TY";
  static constexpr Recorder kKind = Recorder::kYt;
  static constexpr const char* kHeader = R"("t in s";"A in V")";
  static inline const QStringList kItems = {"Kopieren als Text",   "Kopieren als Bild",    "",
                                            "Speichern als CSV …", "Speichern als Bild …", "",
                                            "Auswerten …",
                                            "Klasse zeigen …"};
};

template <>
struct Recording<XyRecorderPage> {
  static void Tick(XyRecorderPage& page) { page.xytimerTimer(); }
  static constexpr const char* kStem = "XY";
  static constexpr Recorder kKind = Recorder::kXy;
  static constexpr const char* kHeader = R"("A-Eingang in V";"B-Eingang in V")";
  static inline const QStringList kItems = Recording<YtRecorderPage>::kItems;
};

template <>
struct Recording<BitRecorderPage> {
  static void Tick(BitRecorderPage& page) { page.DDTimerTimer(); }
  static constexpr const char* kStem = "DD";
  static constexpr Recorder kKind = Recorder::kBit;
  static constexpr const char* kHeader =
      R"("t in s";"Eingänge";"E0";"E1";"E2";"E3";"E4";"E5";"E6";"E7")";
  static inline const QStringList kItems = {
      "Kopieren als Text",   "Kopieren als Bild",    "", "Speichern als CSV …",
      "Speichern als VCD …", "Speichern als Bild …", "", "Auswerten …", "Klasse zeigen …"};
};

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

template <typename Page>
class SaveItemsTest : public testing::RecorderPageFixture<Page> {
 protected:
  using Fixture = testing::RecorderPageFixture<Page>;

  void SetUp() override { ASSERT_NE(::mkdtemp(dirName), nullptr); }
  void TearDown() override { std::filesystem::remove_all(dirName); }

  // A few samples of the simulation, the clock moving the inputs between them.
  void Record() {
    this->page.StartStopClick();
    for (int tick = 0; tick < 5; ++tick) {
      this->clock.ms += 700;
      Recording<Page>::Tick(this->page);
    }
    this->page.StartStopClick();
  }
  // The menu as it opens: its captions, a separator as "".
  QStringList OpenMenu() {
    emit this->page.menu->aboutToShow();
    QStringList captions;
    for (const QAction* item : this->page.menu->actions()) captions << item->text();
    return captions;
  }
  std::vector<QAction*> SaveItems() {
    std::vector<QAction*> items;
    for (QAction* item : this->page.menu->actions())
      if (item->text().startsWith("Speichern")) items.push_back(item);
    return items;
  }
  // Saves through `item` into the file `name`, as if chosen in the dialog.
  std::string SaveAs(QAction* item, const std::string& name) {
    const std::string path = std::string(dirName) + "/" + name;
    this->host.chosenFile = QString::fromStdString(path);
    OpenMenu();
    item->trigger();
    return path;
  }

  char dirName[32] = "/tmp/tarvik-save-XXXXXX";
};

using Pages = ::testing::Types<YtRecorderPage, XyRecorderPage, BitRecorderPage>;
TYPED_TEST_SUITE(SaveItemsTest, Pages);

// The class view is there with or without a recording; the window starts it.
TYPED_TEST(SaveItemsTest, ShowTheClassViewThroughTheHost) {
  this->OpenMenu();
  ASSERT_TRUE(this->page.classView->isEnabled());
  this->page.classView->trigger();
  EXPECT_EQ(this->host.classViews, 1);
}

// The given items stay first; an empty recording has nothing to save.
TYPED_TEST(SaveItemsTest, FollowTheCopyItemsAndWaitForARecording) {
  EXPECT_EQ(this->OpenMenu(), Recording<TypeParam>::kItems);
  for (QAction* item : this->SaveItems())
    EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
  this->Record();
  this->OpenMenu();
  for (QAction* item : this->SaveItems())
    EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
}

// "Auswerten …" waits for a recording, then asks the window to evaluate this recorder's.
TYPED_TEST(SaveItemsTest, EvaluateAsksTheWindowForTheAnalysisOfThisRecording) {
  this->OpenMenu();
  EXPECT_FALSE(this->page.toAnalysis->isEnabled());
  this->Record();
  this->OpenMenu();
  ASSERT_TRUE(this->page.toAnalysis->isEnabled());
  this->page.toAnalysis->trigger();
  EXPECT_EQ(this->host.analysed, std::vector<Recorder>{Recording<TypeParam>::kKind});
}

TYPED_TEST(SaveItemsTest, SpreadsheetSuggestsTheRecordersNameAndHeadsItsColumns) {
  this->Record();
  const std::string path = this->SaveAs(this->page.asCsv, "messung.csv");
  const QString stem = Recording<TypeParam>::kStem;
  EXPECT_EQ(this->host.fileDialogs,
            QStringList{"Speichern als CSV|" + stem + ".csv|CSV-Dateien (*.csv)"});
  const std::string text = Contents(path);
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            std::string("\xEF\xBB\xBF") + Recording<TypeParam>::kHeader);
  EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_TRUE(this->host.messages.isEmpty());
  EXPECT_EQ(this->host.status, " Gespeichert: " + QString::fromStdString(path));
}

// The saved picture is the one "Kopieren als Bild" puts on the clipboard, pixel for pixel.
TYPED_TEST(SaveItemsTest, PictureIsTheClipboardPicture) {
  this->Record();
  this->page.chart->Invalidate();  // a repaint pending, as after a resize
  const std::string path = this->SaveAs(this->page.asPng, "bild.png");
  EXPECT_EQ(
      this->host.fileDialogs.value(0),
      "Speichern als Bild|" + QString(Recording<TypeParam>::kStem) + ".png|PNG-Bilder (*.png)");
  this->page.CopyAsPicture();
  const QImage saved(QString::fromStdString(path), "PNG");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), this->page.chart->size());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32));
}

TYPED_TEST(SaveItemsTest, CancelledDialogWritesNothing) {
  this->Record();
  this->host.chosenFile.clear();
  this->OpenMenu();
  for (QAction* item : this->SaveItems()) item->trigger();
  EXPECT_TRUE(std::filesystem::is_empty(this->dirName));
  EXPECT_TRUE(this->host.messages.isEmpty());
}

// A write that fails half-way (the file size limit, as a full disk would) keeps the older
// file whole and says which file and why.
TYPED_TEST(SaveItemsTest, FailedSaveKeepsTheOlderFileAndSaysWhy) {
  this->Record();
  const std::string path = std::string(this->dirName) + "/alt.csv";
  std::ofstream(path) << "alt";
  {
    const testing::FileSizeLimit limit(16);
    this->SaveAs(this->page.asCsv, "alt.csv");
  }

  EXPECT_EQ(Contents(path), "alt");
  ASSERT_EQ(this->host.messages.size(), 1);
  EXPECT_TRUE(this->host.messages[0].startsWith("Die Datei \"" + QString::fromStdString(path) +
                                                "\" kann nicht gespeichert werden: "))
      << this->host.messages[0].toStdString();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(this->dirName), {}), 1);
}

using BitSaveTest = SaveItemsTest<BitRecorderPage>;

// The bit recording for logic-analyser programs: its header names the eight wires.
TEST_F(BitSaveTest, ValueChangeDumpSuggestsDdAndNamesTheWires) {
  Record();
  const std::string path = SaveAs(page.asVcd, "logik.vcd");
  EXPECT_EQ(host.fileDialogs, QStringList{"Speichern als VCD|DD.vcd|VCD-Dateien (*.vcd)"});
  const std::string text = Contents(path);
  EXPECT_NE(text.find("$timescale 1 ms $end"), std::string::npos) << text;
  EXPECT_NE(text.find("$var wire 1 h E7 $end"), std::string::npos) << text;
}

}  // namespace
}  // namespace tarvik
