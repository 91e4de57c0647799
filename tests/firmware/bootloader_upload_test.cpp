/*
 * Runs BootloaderUpload against a scripted STK500 peer, a recording host and a fake clock. Each
 * test sets a fault on the peer or an answer on the host, runs one upload through the fixture's
 * Run, and checks the outcome together with what the peer saw (opened port, line events, sync
 * requests, written pages, programming mode) and what the host recorded (dialog, memo, statuses,
 * tail). Failure cases are tables, so each fault is checked for the same closing behaviour.
 */
#include "firmware/bootloader_upload.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "firmware/firmware_hex_lines.h"
#include "tests/device/fake_clock.h"
#include "tests/firmware/recording_host.h"
#include "tests/firmware/stk500_peer.h"

namespace tarvik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PeerFault;

// The flash pages of the built-in board program.
int PagesOfTheImage() {
  FlashPage page;
  int pages = 0;
  // AssemblePage returns the index of the first line it did not use, so each call is one page; the
  // loop ends when that index reaches the line count.
  for (int next = 0; next < static_cast<int>(FirmwareHexLines.size()); ++pages)
    next = AssemblePage(FirmwareHexLines, next, page);
  return pages;
}

class UploadTest : public ::testing::Test {
 protected:
  // A new upload is built on every call, so all state comes from the fixture's peer, host and
  // clock. The default port name is the one the expectations compare against.
  UploadOutcome Run(const std::string& port = "ttyACM0") {
    BootloaderUpload upload(peer, host, clock, FirmwareHexLines);
    return upload.Run(port);
  }

  testing::FakeClock clock;
  testing::Stk500Peer peer;
  testing::RecordingHost host;
};

TEST_F(UploadTest, DialogTextNamesThePortBetweenCarriageReturns) {
  EXPECT_EQ(BootloaderUpload::DialogText("ttyUSB0"),
            "Fertigen Sketch 'Arduino als Norvex' hochladen, um Messungen mit Tarvik durchführen "
            "zu können. \r\rAn der gewählten Schnittstelle ttyUSB0 muss ein\rArduino UNO R3 "
            "angeschlossen sein.\r\r\rDas Hochladen erfolgt auf eigenes Risiko!");
}

TEST_F(UploadTest, WritesEveryPageThenConnectsThreeTimesAndShowsTheIoPage) {
  ASSERT_EQ(Run(), UploadOutcome::kDone);

  EXPECT_EQ(host.dialogText, BootloaderUpload::DialogText("ttyACM0"));
  EXPECT_EQ(peer.openedName, "ttyACM0");
  EXPECT_THAT(peer.lineEvents, ElementsAre("DTR0", "RTS0", "DTR1", "RTS1"));
  EXPECT_EQ(peer.syncRequests, 2);  // answered on the second attempt
  EXPECT_THAT(host.memo, ElementsAre("Schnittstelle geöffnet.", "Arduino Reset",
                                     "Reset OK, Synchronisation...", "Sychronisiert.",
                                     "Arduino Uno R3 erkannt", "Initialisierung  erfolgt",
                                     "Programmier-Modus eingeschaltet.", "Übertragung...",
                                     "Übertragung beendet. Arduino als Interface bereit."));
  EXPECT_THAT(
      host.statuses,
      ElementsAre("Schnittstelle ttyACM0 wird geöffnet...", "Versuche Synchronisation...(19)",
                  "Versuche Synchronisation...(18)", "Arduino Uno R3 erkannt", "Übertragung...",
                  "Übertragung beendet. Arduino als Interface bereit."));
  EXPECT_THAT(host.tail, ElementsAre("connect", "connect", "connect", "io page"));
  EXPECT_TRUE(peer.leftProgMode);
  EXPECT_FALSE(peer.open);

  // The flash holds the image page by page at word addresses 0, 64, 128, …
  std::vector<uint8_t> expected;
  // Intel HEX data start at column 9, after the colon and the count, address and type fields, and
  // end before the two-character checksum, hence k + 2 < size. The last line, the end record, is
  // left out by i + 1 < size.
  for (size_t i = 0; i + 1 < FirmwareHexLines.size(); ++i)
    for (size_t k = 9; k + 2 < FirmwareHexLines[i].size(); k += 2)
      expected.push_back(std::stoi(std::string(FirmwareHexLines[i].substr(k, 2)), nullptr, 16));
  std::vector<uint8_t> flash;
  int word = 0;
  // Pages must arrive in order. Addresses count 16-bit words, so each 128-byte page moves the
  // address on by 64.
  for (const auto& [address, bytes] : peer.pages) {
    EXPECT_EQ(address, word);
    ASSERT_EQ(bytes.size(), 128u);
    flash.insert(flash.end(), bytes.begin(), bytes.end());
    word += 64;
  }
  // The last page is filled up: the flash may be longer than the image by less than one page, and
  // the extra bytes must be zero.
  ASSERT_GE(flash.size(), expected.size());
  EXPECT_LT(flash.size() - expected.size(), 128u);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), flash.begin()));
  EXPECT_TRUE(
      std::all_of(flash.begin() + expected.size(), flash.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(UploadTest, CancelLeavesThePortUntouched) {
  // A refused dialog must stop the upload before any port is opened or any text is shown.
  host.confirm = false;
  EXPECT_EQ(Run(), UploadOutcome::kCancelled);
  EXPECT_EQ(peer.openCount, 0);
  EXPECT_THAT(host.memo, IsEmpty());
  EXPECT_THAT(host.statuses, IsEmpty());
}

TEST_F(UploadTest, CtrlShowsThePortNameAndStaysDisconnectedAtTheEnd) {
  host.ctrl = true;
  EXPECT_EQ(Run(), UploadOutcome::kDone);
  EXPECT_THAT(host.messages, ElementsAre("ttyACM0"));
  EXPECT_THAT(host.tail, IsEmpty());
}

TEST_F(UploadTest, NoPortSelectedNamesAnEmptyPortAndFailsToOpen) {
  peer.portExists = false;
  // With no port chosen, the empty name still reaches the dialog, and opening fails with the port
  // error.
  EXPECT_EQ(Run(""), UploadOutcome::kPortError);
  EXPECT_EQ(host.dialogText, BootloaderUpload::DialogText(""));
  EXPECT_EQ(host.statuses.back(), "Schnittstellen-Fehler!");
  EXPECT_THAT(host.memo, IsEmpty());
}

TEST_F(UploadTest, SilentPortRunsAllTwentyAttempts) {
  peer.fault = PeerFault::kSilent;
  EXPECT_EQ(Run(), UploadOutcome::kSyncFailed);
  // The counter in the status counts down, 19 for the first attempt and 0 for the twentieth, and
  // the failure text comes last.
  EXPECT_EQ(peer.syncRequests, 20);
  ASSERT_GE(host.statuses.size(), 3u);
  EXPECT_EQ(host.statuses[1], "Versuche Synchronisation...(19)");
  EXPECT_EQ(host.statuses[host.statuses.size() - 2], "Versuche Synchronisation...(0)");
  EXPECT_EQ(host.statuses.back(), "Synchronisation gescheitert. Abbruch.");
  EXPECT_EQ(host.memo.back(), "Synchronisation gescheitert. Abbruch.");
  EXPECT_FALSE(peer.open);
}

// The rows of the failure table that stop the sequence after synchronising.
struct FailureRow {
  PeerFault fault;
  UploadOutcome outcome;
  const char* status;
  // The last memo line shows how far the sequence got before the fault stopped it.
  const char* lastMemo;
};

class UploadFailureTest : public UploadTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(UploadFailureTest, ShowsItsTextsAndClosesThePort) {
  peer.fault = GetParam().fault;
  EXPECT_EQ(Run(), GetParam().outcome);
  EXPECT_EQ(host.statuses.back(), GetParam().status);
  EXPECT_EQ(host.memo.back(), GetParam().lastMemo);
  EXPECT_FALSE(peer.open);
  // Unlike a finished upload, these failures never leave programming mode, and the host shows
  // nothing afterwards.
  EXPECT_FALSE(peer.leftProgMode);
  EXPECT_THAT(host.tail, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UploadFailureTest,
    ::testing::Values(FailureRow{PeerFault::kWrongSignature, UploadOutcome::kWrongHardware,
                                 "Falsche Hardware.", "Sychronisiert."},
                      FailureRow{PeerFault::kRefuseProgMode, UploadOutcome::kProgModeFailed,
                                 "Programmier-Modus-Fehler.", "Initialisierung  erfolgt"}));

TEST_F(UploadTest, TransferFailureCountsPagesFromOne) {
  // The page index is counted from zero: index 3 is reported as page 4.
  EXPECT_EQ(BootloaderUpload::TransferFailedText(3, 24),
            "Übertragung bei Seite 4 von 24 gescheitert. Bitte die Einrichtung wiederholen.");
}

TEST_F(UploadTest, RefusedPageStopsTheTransferThere) {
  peer.fault = PeerFault::kRefusePage;
  // faultPage counts from zero, so pages 0 and 1 are written before the refusal.
  peer.faultPage = 2;
  EXPECT_EQ(Run(), UploadOutcome::kTransferFailed);
  EXPECT_EQ(peer.pages.size(), 2u);  // pages 0 and 1, nothing after the refusal
}

// A board that refuses a page, goes away, falls silent or answers garbage in the middle
// of the transfer holds an incomplete program: memo and status name the page and ask
// for the set-up to be run again, and the port is closed.
class PageFaultTest : public UploadTest, public ::testing::WithParamInterface<PeerFault> {};

TEST_P(PageFaultTest, NamesThePageAndAsksForTheSetUpAgain) {
  peer.fault = GetParam();
  peer.faultPage = 3;
  EXPECT_EQ(Run(), UploadOutcome::kTransferFailed);
  // The expected text uses the real page count of the built-in image, so it keeps matching if that
  // image changes.
  const std::string failed = BootloaderUpload::TransferFailedText(3, PagesOfTheImage());
  EXPECT_EQ(host.statuses.back(), failed);
  EXPECT_EQ(host.memo.back(), failed);
  EXPECT_EQ(peer.pages.size(), 3u);
  EXPECT_FALSE(peer.open);
  EXPECT_FALSE(peer.leftProgMode);
  EXPECT_THAT(host.tail, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boards, PageFaultTest,
                         ::testing::Values(PeerFault::kRefusePage, PeerFault::kVanishAfterPages,
                                           PeerFault::kSilentAfterPages,
                                           PeerFault::kGarbageAfterPages),
                         [](const ::testing::TestParamInfo<PeerFault>& info) {
                           // Gives each fault a readable test name; the default branch covers
                           // kGarbageAfterPages.
                           switch (info.param) {
                             case PeerFault::kRefusePage:
                               return "RefusesAPage";
                             case PeerFault::kVanishAfterPages:
                               return "Vanishes";
                             case PeerFault::kSilentAfterPages:
                               return "FallsSilent";
                             default:
                               return "AnswersGarbage";
                           }
                         });

TEST_F(UploadTest, RefusedParametersAreNotedAndTheTransferGoesOn) {
  // Refused parameters only add a memo line; the pages are still written and the run ends as done.
  peer.fault = PeerFault::kRefuseParameters;
  EXPECT_EQ(Run(), UploadOutcome::kDone);
  EXPECT_THAT(host.memo, ::testing::Contains("Initialisierung  gescheitert."));
  EXPECT_FALSE(peer.pages.empty());
}

// The image is checked whole before the first page goes out: the flash stays as it was
// even when only a later page is malformed.
TEST_F(UploadTest, MalformedImageClosesThePortAndThrows) {
  // Eight valid lines of the real image come first, then a line with non-hex characters and an end
  // record. Because the bad line comes after pages that could be sent, an empty page list proves
  // the whole image is checked first.
  std::vector<std::string_view> image(FirmwareHexLines.begin(), FirmwareHexLines.begin() + 8);
  image.insert(image.end(), {":020000001ZZZ00", ":00000001FF"});
  BootloaderUpload upload(peer, host, clock, image);
  EXPECT_THROW(upload.Run("ttyACM0"), HexFormatError);
  EXPECT_FALSE(peer.open);
  EXPECT_TRUE(peer.pages.empty());
}

}  // namespace
}  // namespace tarvik
