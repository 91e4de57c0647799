#pragma once
// A scripted STK500 version 1 bootloader behind the upload's port interface: it parses
// the commands the upload sends, answers them like an ATmega328P bootloader (or with
// the fault it is told to show) and keeps the flash it was given.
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
  kRefusePage
};

class Stk500Peer : public UploadPort {
 public:
  PeerFault fault = PeerFault::kNone;
  int refusedPage = 1;  // for kRefusePage: the page whose write is refused
  bool portExists = true;
  // Lines and flash as seen by the peer.
  std::string openedName;
  int openCount = 0;
  bool open = false;
  std::vector<std::string> lineEvents;        // "DTR0", "RTS1", …
  std::map<int, std::vector<uint8_t>> pages;  // word address -> 128 bytes
  int syncRequests = 0;
  bool leftProgMode = false;

  int OpenPort(const std::string& name, int baud, int dataBits, int stopBits) override {
    ++openCount;
    openedName = name;
    open = portExists && baud == 115200 && dataBits == 8 && stopBits == 1;
    return open ? 3 : 0;
  }
  void ClosePort() override { open = false; }
  void SendByte(uint8_t byte) override {
    if (!open) return;
    command_.push_back(byte);
    if (command_.size() == CommandLength()) Answer();
  }
  int ReceiveByte() override {
    if (!open || answers_.empty()) return -1;
    int byte = answers_.front();
    answers_.pop_front();
    return byte;
  }
  void FlushPortInput() override { answers_.clear(); }
  void SetPortDtr(bool on) override { lineEvents.push_back(on ? "DTR1" : "DTR0"); }
  void SetPortRts(bool on) override { lineEvents.push_back(on ? "RTS1" : "RTS0"); }

 private:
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
    if (fault == PeerFault::kSilent) return;
    answers_.push_back(0x14);
    answers_.insert(answers_.end(), bytes.begin(), bytes.end());
    answers_.push_back(ok ? 0x10 : 0x11);
  }
  void Answer() {
    std::vector<uint8_t> c;
    c.swap(command_);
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
        if (fault == PeerFault::kRefusePage && address_ == 64 * refusedPage)
          return Reply({}, false);
        pages[address_].assign(c.begin() + 4, c.end() - 1);
        return Reply({});
      case 0x51:
        leftProgMode = true;
        return Reply({});
      default:
        return Reply({}, false);
    }
  }

  std::vector<uint8_t> command_;
  std::deque<int> answers_;
  int address_ = 0;
};

}  // namespace tarvik::testing
