#include "firmware/bootloader_upload.h"

namespace tarvik {
namespace {

// STK500 version 1 (AVR061) bytes.
constexpr uint8_t kGetSync = 0x30;
constexpr uint8_t kCrcEop = 0x20;
constexpr uint8_t kInSync = 0x14;
constexpr uint8_t kOk = 0x10;
constexpr uint8_t kReadSignature = 0x75;
constexpr uint8_t kSetDevice = 0x42;
constexpr uint8_t kEnterProgMode = 0x50;
constexpr uint8_t kLoadAddress = 0x55;
constexpr uint8_t kProgramPage = 0x64;
constexpr uint8_t kFlashMemory = 0x46;
constexpr uint8_t kLeaveProgMode = 0x51;

constexpr uint8_t kSignature[] = {0x1E, 0x95, 0x0F};  // ATmega328P
// devicecode, revision, progtype, parmode, polling, selftimed, lockbytes, fusebytes,
// four poll values, page size (128), EEPROM size (1024), flash size (32768).
constexpr uint8_t kDeviceParameters[] = {0x86, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
                                         0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x80,
                                         0x04, 0x00, 0x00, 0x00, 0x80, 0x00};

constexpr int kBaud = 115200;
constexpr int kSyncAttempts = 20;
constexpr int kWordsPerPage = kFlashPageBytes / 2;
constexpr int kConnectAttempts = 3;

}  // namespace

BootloaderUpload::BootloaderUpload(UploadPort& port, UploadHost& host, Clock& clock,
                                   std::span<const std::string_view> image)
    : port_(port), host_(host), clock_(clock), image_(image) {}

std::string BootloaderUpload::DialogText(const std::string& portName) {
  return "Fertigen Sketch 'Arduino als Norvex' hochladen, um Messungen mit Tarvik "
         "durchführen zu können. \r\rAn der gewählten Schnittstelle " +
         portName +
         " muss ein\rArduino UNO R3 angeschlossen sein.\r\r\rDas Hochladen erfolgt auf eigenes "
         "Risiko!";
}

std::string BootloaderUpload::TransferFailedText(int page, int pageCount) {
  return "Übertragung bei Seite " + std::to_string(page + 1) + " von " + std::to_string(pageCount) +
         " gescheitert. Bitte die Einrichtung wiederholen.";
}

UploadOutcome BootloaderUpload::Run(const std::string& portName) {
  if (!host_.Confirm(DialogText(portName))) return UploadOutcome::kCancelled;
  host_.ClearMemo();
  host_.SetStatus("Schnittstelle " + portName + " wird geöffnet...");
  clock_.SleepMs(100);
  if (host_.CtrlHeld()) host_.ShowMessage(portName);
  if (port_.OpenPort(portName, kBaud, 8, 1) == 0) {
    host_.SetStatus("Schnittstellen-Fehler!");
    return UploadOutcome::kPortError;
  }
  host_.AppendMemo("Schnittstelle geöffnet.");
  host_.AppendMemo("Arduino Reset");
  host_.Update();

  // Dropping and raising DTR pulses the board's reset line; the bootloader then
  // listens for about a second.
  port_.SetPortDtr(false);
  port_.SetPortRts(false);
  clock_.SleepMs(250);
  port_.SetPortDtr(true);
  port_.SetPortRts(true);
  clock_.SleepMs(50);
  host_.AppendMemo("Reset OK, Synchronisation...");
  host_.Update();

  if (!Synchronise()) {
    port_.ClosePort();
    MemoAndStatus("Synchronisation gescheitert. Abbruch.");
    return UploadOutcome::kSyncFailed;
  }
  host_.AppendMemo("Sychronisiert.");
  host_.Update();

  if (!SignatureMatches()) {
    host_.SetStatus("Falsche Hardware.");
    port_.ClosePort();
    return UploadOutcome::kWrongHardware;
  }
  port_.FlushPortInput();  // drops the answer's closing 0x10
  MemoAndStatus("Arduino Uno R3 erkannt");
  host_.Update();

  SendDeviceParameters();
  if (!EnterProgrammingMode()) {
    host_.SetStatus("Programmier-Modus-Fehler.");
    port_.ClosePort();
    return UploadOutcome::kProgModeFailed;
  }
  MemoAndStatus("Übertragung...");
  host_.Update();
  host_.Update();

  // The board's old program is partly overwritten now: a failed page must be reported.
  const std::vector<FlashPage> pages = AssemblePages();
  if (const int failed = SendPages(pages); failed >= 0) {
    port_.ClosePort();
    MemoAndStatus(TransferFailedText(failed, static_cast<int>(pages.size())));
    return UploadOutcome::kTransferFailed;
  }
  Send({kLeaveProgMode, kCrcEop});
  port_.ClosePort();  // the bootloader now starts the new program; its answer is not needed
  MemoAndStatus("Übertragung beendet. Arduino als Interface bereit.");
  host_.Update();

  if (host_.CtrlHeld()) return UploadOutcome::kDone;
  for (int i = 0; i < kConnectAttempts; ++i) {
    host_.Connect();
    clock_.SleepMs(100);
  }
  host_.ShowIoPage();
  return UploadOutcome::kDone;
}

// One byte is read per request, so an answering bootloader's 0x14 is read on the
// first answered attempt and its 0x10 on the next; the two extra reads then take the
// answer to that last request.
bool BootloaderUpload::Synchronise() {
  int remaining = kSyncAttempts;
  int r;
  do {
    Send({kGetSync, kCrcEop});
    r = port_.ReceiveByte();
    --remaining;
    host_.SetStatus("Versuche Synchronisation...(" + std::to_string(remaining) + ")");
    host_.Update();
  } while (r != kOk && remaining > 0);
  port_.ReceiveByte();
  port_.ReceiveByte();
  return r == kOk;
}

bool BootloaderUpload::SignatureMatches() {
  Send({kReadSignature, kCrcEop});
  port_.ReceiveByte();  // 0x14
  for (uint8_t expected : kSignature)
    if (port_.ReceiveByte() != expected) return false;
  return true;
}

// A refusal is only noted: the bootloaders in use ignore these parameters anyway.
void BootloaderUpload::SendDeviceParameters() {
  port_.SendByte(kSetDevice);
  for (uint8_t byte : kDeviceParameters) port_.SendByte(byte);
  port_.SendByte(kCrcEop);
  bool ok = port_.ReceiveByte() == kInSync && port_.ReceiveByte() == kOk;
  host_.AppendMemo(std::string("Initialisierung  ") + (ok ? "erfolgt" : "gescheitert."));
}

bool BootloaderUpload::EnterProgrammingMode() {
  Send({kEnterProgMode, kCrcEop});
  port_.ReceiveByte();
  if (port_.ReceiveByte() != kOk) return false;
  host_.AppendMemo("Programmier-Modus eingeschaltet.");
  return true;
}

// The whole image is checked before the first page goes out, so a malformed one
// leaves the board's flash untouched.
std::vector<FlashPage> BootloaderUpload::AssemblePages() {
  std::vector<FlashPage> pages;
  try {
    for (int next = 0; next < static_cast<int>(image_.size());)
      next = AssemblePage(image_, next, pages.emplace_back());
  } catch (const HexFormatError&) {
    port_.ClosePort();
    throw;
  }
  return pages;
}

int BootloaderUpload::SendPages(const std::vector<FlashPage>& pages) {
  for (int page = 0; page < static_cast<int>(pages.size()); ++page)
    if (!SendPage(page, pages[page])) return page;
  return -1;
}

bool BootloaderUpload::SendPage(int page, const FlashPage& data) {
  int word = kWordsPerPage * page;
  Send({kLoadAddress, static_cast<uint8_t>(word % 256), static_cast<uint8_t>(word / 256 % 256),
        kCrcEop});
  if (!Acknowledged()) return false;
  Send({kProgramPage, 0x00, kFlashPageBytes, kFlashMemory});
  for (uint8_t byte : data) {
    port_.SendByte(byte);
    clock_.SleepMs(0);  // yields, so the bytes leave one by one
  }
  clock_.SleepMs(1);
  port_.SendByte(kCrcEop);
  return Acknowledged();
}

// Both answer bytes are always read, so a wrong first byte does not leave the second
// one waiting.
bool BootloaderUpload::Acknowledged() {
  int first = port_.ReceiveByte();
  int second = port_.ReceiveByte();
  return first == kInSync && second == kOk;
}

void BootloaderUpload::Send(std::initializer_list<uint8_t> bytes) {
  for (uint8_t byte : bytes) port_.SendByte(byte);
}

void BootloaderUpload::MemoAndStatus(const std::string& text) {
  host_.AppendMemo(text);
  host_.SetStatus(text);
}

}  // namespace tarvik
