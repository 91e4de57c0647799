#pragma once
// A scripted STK500 version 1 bootloader: it parses the commands the upload sends,
// answers them like an ATmega328P bootloader (or with the fault it is told to show) and
// keeps the flash it was given. Stk500Peer puts it behind the upload's port interface;
// AnswerOnAPty() lets a board peer on a pseudo-terminal speak it.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "firmware/bootloader_upload.h"

namespace tarvik::testing {

enum class PeerFault {
  kNone,
  kSilent,
  kWrongSignature,
  kRefuseParameters,
  kRefuseProgMode,
  kRefusePage,         // refuses to write page `faultPage`
  kVanishAfterPages,   // the board is pulled out once `faultPage` pages are written
  kSilentAfterPages,   // answers nothing more once `faultPage` pages are written
  kGarbageAfterPages,  // answers garbage once `faultPage` pages are written
};

class Stk500Bootloader {
 public:
  PeerFault fault = PeerFault::kNone;
  int faultPage = 1;                          // pages counted from 0
  std::map<int, std::vector<uint8_t>> pages;  // word address -> 128 bytes
  int syncRequests = 0;
  bool leftProgMode = false;

  // Takes one byte from the host; the answers to a complete command wait in `answers`.
  void Take(uint8_t byte) {
    if (Gone()) return;
    command_.push_back(byte);
    if (command_.size() == CommandLength()) Answer();
  }
  // Whether the board has been pulled out (kVanishAfterPages).
  bool Gone() const { return AfterPages(PeerFault::kVanishAfterPages); }
  // The answers to a byte, for a board peer on a pseudo-terminal.
  std::vector<uint8_t> AnswerOnAPty(uint8_t byte) {
    Take(byte);
    std::vector<uint8_t> out(answers.begin(), answers.end());
    answers.clear();
    return out;
  }

  std::deque<int> answers;

 private:
  bool AfterPages(PeerFault pageFault) const {
    return fault == pageFault && static_cast<int>(pages.size()) >= faultPage;
  }
  size_t CommandLength() const {
    switch (command_[0]) {
      case 0x42:
        return 22;
      case 0x55:
        return 4;
      case 0x64:
        return command_.size() < 3 ? 3 + 1 : 4 + (command_[1] << 8 | command_[2]) + 1;
      default:
        return 2;
    }
  }
  void Reply(std::initializer_list<int> bytes, bool ok = true) {
    if (fault == PeerFault::kSilent || failing_ == PeerFault::kSilentAfterPages) return;
    if (failing_ == PeerFault::kGarbageAfterPages) {
      answers.insert(answers.end(), {0xFF, 0x00});
      return;
    }
    answers.push_back(0x14);
    answers.insert(answers.end(), bytes.begin(), bytes.end());
    answers.push_back(ok ? 0x10 : 0x11);
  }
  void Answer() {
    std::vector<uint8_t> c;
    c.swap(command_);
    // A page fault shows from the first command after the last good page.
    if (AfterPages(fault)) failing_ = fault;
    if (c.back() != 0x20) return Reply({}, false);
    switch (c[0]) {
      case 0x30:
        ++syncRequests;
        return Reply({});
      case 0x75:
        return fault == PeerFault::kWrongSignature ? Reply({0x1E, 0x95, 0x16})
                                                   : Reply({0x1E, 0x95, 0x0F});
      case 0x42:
        return Reply({}, fault != PeerFault::kRefuseParameters);
      case 0x50:
        return Reply({}, fault != PeerFault::kRefuseProgMode);
      case 0x55:
        address_ = c[1] | c[2] << 8;
        return Reply({});
      case 0x64:
        if (fault == PeerFault::kRefusePage && address_ == 64 * faultPage) return Reply({}, false);
        if (failing_ == PeerFault::kNone) pages[address_].assign(c.begin() + 4, c.end() - 1);
        return Reply({});
      case 0x51:
        leftProgMode = true;
        return Reply({});
      default:
        return Reply({}, false);
    }
  }

  std::vector<uint8_t> command_;
  int address_ = 0;
  PeerFault failing_ = PeerFault::kNone;
};

// The bootloader behind the upload's port interface, in memory.
class Stk500Peer : public Stk500Bootloader, public UploadPort {
 public:
  bool portExists = true;
  // Lines as seen by the peer.
  std::string openedName;
  int openCount = 0;
  bool open = false;
  std::vector<std::string> lineEvents;  // "DTR0", "RTS1", …

  int OpenPort(const std::string& name, int baud, int dataBits, int stopBits) override {
    ++openCount;
    openedName = name;
    open = portExists && baud == 115200 && dataBits == 8 && stopBits == 1;
    return open ? 3 : 0;
  }
  void ClosePort() override { open = false; }
  void SendByte(uint8_t byte) override {
    if (open) Take(byte);
  }
  int ReceiveByte() override {
    if (!open || answers.empty()) return -1;
    int byte = answers.front();
    answers.pop_front();
    return byte;
  }
  void FlushPortInput() override { answers.clear(); }
  void SetPortDtr(bool on) override { lineEvents.push_back(on ? "DTR1" : "DTR0"); }
  void SetPortRts(bool on) override { lineEvents.push_back(on ? "RTS1" : "RTS0"); }
};

}  // namespace tarvik::testing
