/*
 * Each edit changes the lines, rebuilds the block-partner table from all lines, and then tells the
 * observer. Because of this order, an observer reading Partners() sees a table that fits the new
 * lines.
 */
#include "program/program_document.h"

#include <algorithm>

namespace tarvik {

// partners_ reads lines_, which the header declares first, so it is built after the move.
ProgramDocument::ProgramDocument(Lines lines) : lines_(std::move(lines)), partners_(lines_) {}

void ProgramDocument::Replace(Lines lines) {
  lines_ = std::move(lines);
  partners_ = BlockPartners(lines_);
  if (observer_) observer_->LinesReplaced();
}

void ProgramDocument::Insert(int index, const Lines& lines) {
  // An empty insertion changes nothing and tells no observer.
  if (lines.empty()) return;
  lines_.insert(lines_.begin() + index, lines.begin(), lines.end());
  partners_ = BlockPartners(lines_);
  if (observer_) observer_->LinesInserted(index, static_cast<int>(lines.size()));
}

void ProgramDocument::Erase(int first, int count) {
  count = std::min(count, LineCount() - first);
  if (first < 0 || count <= 0) return;
  lines_.erase(lines_.begin() + first, lines_.begin() + first + count);
  partners_ = BlockPartners(lines_);
  if (observer_) observer_->LinesErased(first, count);
}

}  // namespace tarvik
