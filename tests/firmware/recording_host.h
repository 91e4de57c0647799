#pragma once
// Records what the upload shows and asks of its window.
#include <string>
#include <vector>

#include "firmware/bootloader_upload.h"

namespace tarvik::testing {

class RecordingHost : public UploadHost {
 public:
  bool confirm = true;
  bool ctrl = false;
  std::string dialogText;
  std::vector<std::string> messages, memo, statuses;
  std::vector<std::string> tail;  // the connects and the page switch at the end
  int updates = 0;

  bool Confirm(const std::string& text) override {
    dialogText = text;
    return confirm;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool CtrlHeld() override { return ctrl; }
  void ClearMemo() override { memo.clear(); }
  void AppendMemo(const std::string& line) override { memo.push_back(line); }
  void SetStatus(const std::string& text) override { statuses.push_back(text); }
  void Update() override { ++updates; }
  void Connect() override { tail.push_back("connect"); }
  void ShowIoPage() override { tail.push_back("io page"); }
};

}  // namespace tarvik::testing
