#pragma once
// The stored program: its lines in stored form ("PROGRAMM", statements as a blank, the
// TABs of their depth and the statement text, "ENDE."). It is the one thing the editor,
// the builder and the file loader change, and what the interpreter reads at every step;
// the program lists of the tab are views that follow each change. The table of the
// conditionals' jump targets is worked out anew with every change, so it always fits
// the lines, also when they are edited during a run.
#include <string>
#include <vector>

#include "program/block_partners.h"

namespace tarvik {

class ProgramDocument {
 public:
  using Lines = std::vector<std::string>;

  // Told of every change once it has been made.
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void LinesReplaced() = 0;
    virtual void LinesInserted(int index, int count) = 0;
    virtual void LinesErased(int first, int count) = 0;
  };

  ProgramDocument() = default;
  explicit ProgramDocument(Lines lines);

  // One observer at a time; null for none.
  void SetObserver(Observer* observer) { observer_ = observer; }

  int LineCount() const { return static_cast<int>(lines_.size()); }
  // 0 <= index < LineCount().
  const std::string& Line(int index) const { return lines_[index]; }
  const Lines& lines() const { return lines_; }
  const BlockPartners& Partners() const { return partners_; }

  void Replace(Lines lines);
  // Inserts `lines` before line `index` (0 <= index <= LineCount()).
  void Insert(int index, const Lines& lines);
  // Removes `count` lines from line `first` on; a range beyond the end is cut short.
  void Erase(int first, int count);

 private:
  Lines lines_;
  BlockPartners partners_;
  Observer* observer_ = nullptr;
};

}  // namespace tarvik
