#pragma once
// The two program lists of the tab as views of the program document: the hidden stored
// list `ListBox1real` shows the lines as stored, the visible list `ListBox1p` shows them
// with each TAB as four blanks. Both follow every change line by line, so a selection in
// the visible list outside the changed lines stays as the user made it.
#include "program/program_document.h"

class QListWidget;

namespace tarvik {

class ProgramLists : public ProgramDocument::Observer {
 public:
  ProgramLists(const ProgramDocument& program, QListWidget& stored, QListWidget& visible);

  // Both lists afresh from the whole document.
  void RefreshProgramView();

  void LinesReplaced() override;
  void LinesInserted(int index, int count) override;
  void LinesErased(int first, int count) override;

 private:
  class SizeCache;

  const ProgramDocument& program_;
  QListWidget& stored_;
  QListWidget& visible_;
  SizeCache* sizes_;  // owned by the visible list
};

}  // namespace tarvik
