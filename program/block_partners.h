#pragma once
// Where a conditional's jumps land. A failed "Wenn" goes on at the next "Sonst" or
// "EndeWenn" of its depth, a "Sonst" after a then-part at the next "EndeWenn" of the
// depth of its "Wenn". The table lists those closing lines once per program change, so
// a step finds its target by a binary search instead of reading the program's text.
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

class BlockPartners {
 public:
  BlockPartners() = default;
  // Works the table out for the stored program `lines`.
  explicit BlockPartners(const std::vector<std::string>& lines);

  // The first line after `after` whose statement text contains "ENDEWENN" (or "SONST"
  // as well, with `sonstToo`) and whose IndentDepth is `depth`; the line count when
  // there is none.
  int Next(int after, int depth, bool sonstToo) const;

 private:
  using DepthAndLine = std::pair<int, int>;

  int lineCount_ = 0;
  // Sorted by depth, then line: the lines holding "ENDEWENN", and the lines holding
  // "ENDEWENN" or "SONST".
  std::vector<DepthAndLine> endeWenn_;
  std::vector<DepthAndLine> sonstOrEndeWenn_;
};

}  // namespace tarvik
