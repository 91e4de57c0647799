#pragma once
// The one-click set-up of an Arduino Uno R3: writes the built-in board program into its
// flash through the board's serial bootloader (STK500 version 1) and then connects.
// The sequence runs synchronously; the GUI supplies the dialog, the Ctrl state and the
// "update" step (letting pending events run) through UploadHost.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/clock.h"
#include "firmware/hex_pages.h"

namespace tarvik {

// The serial operations the upload borrows from the device layer.
class UploadPort {
 public:
  virtual ~UploadPort() = default;
  // Closes any open port first; returns the handle, 0 on failure.
  virtual int OpenPort(const std::string& name, int baud, int dataBits, int stopBits) = 0;
  virtual void ClosePort() = 0;
  virtual void SendByte(uint8_t byte) = 0;
  // Waits 5 ms, then at most 500 ms for one byte; -1 when none came.
  virtual int ReceiveByte() = 0;
  virtual void FlushPortInput() = 0;
  virtual void SetPortDtr(bool on) = 0;
  virtual void SetPortRts(bool on) = 0;
};

// What the upload needs from the window it runs in.
class UploadHost {
 public:
  virtual ~UploadHost() = default;
  // The warning dialog; true for OK, false for Cancel or closing it.
  virtual bool Confirm(const std::string& text) = 0;
  // A plain message box (used to show the port name while Ctrl is held).
  virtual void ShowMessage(const std::string& text) = 0;
  virtual bool CtrlHeld() = 0;
  virtual void ClearMemo() = 0;
  virtual void AppendMemo(const std::string& line) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  // Lets the GUI process pending events and repaint.
  virtual void Update() = 0;
  // The I/O panel's connect action.
  virtual void Connect() = 0;
  // Switches the page control to the I/O tab.
  virtual void ShowIoPage() = 0;
};

// How a run ended; every way but Done leaves the port closed (or untouched on Cancelled).
enum class UploadOutcome {
  kCancelled,
  kPortError,
  kSyncFailed,
  kWrongHardware,
  kProgModeFailed,
  kTransferFailed,
  kDone,
};

class BootloaderUpload {
 public:
  BootloaderUpload(UploadPort& port, UploadHost& host, Clock& clock,
                   std::span<const std::string_view> image);

  // The whole sequence for the port named `portName`. A malformed image throws
  // HexFormatError after closing the port.
  UploadOutcome Run(const std::string& portName);

  static std::string DialogText(const std::string& portName);
  // What the memo and the status bar say when page `page` (counted from 0) of
  // `pageCount` was not taken: the board's program is now incomplete.
  static std::string TransferFailedText(int page, int pageCount);

 private:
  bool Synchronise();
  bool SignatureMatches();
  void SendDeviceParameters();
  bool EnterProgrammingMode();
  std::vector<FlashPage> AssemblePages();
  // The page whose transfer failed, or -1 when every page was taken.
  int SendPages(const std::vector<FlashPage>& pages);
  bool SendPage(int page, const FlashPage& data);
  bool Acknowledged();
  void Send(std::initializer_list<uint8_t> bytes);
  void MemoAndStatus(const std::string& text);

  UploadPort& port_;
  UploadHost& host_;
  Clock& clock_;
  std::span<const std::string_view> image_;
};

}  // namespace tarvik
