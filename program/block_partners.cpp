/*
 * Records each line containing ENDEWENN or SONST once, as sorted (depth, line) pairs, so that Next
 * answers each query by a binary search.
 */
#include "program/block_partners.h"

#include <algorithm>

#include "program/language.h"

namespace tarvik {

BlockPartners::BlockPartners(const std::vector<std::string>& lines)
    : lineCount_(static_cast<int>(lines.size())) {
  for (int k = 0; k < lineCount_; ++k) {
    const std::string t = StatementText(lines[k]);
    const bool endeWenn = t.find("ENDEWENN") != std::string::npos;
    const bool sonst = t.find("SONST") != std::string::npos;
    if (!endeWenn && !sonst) continue;
    const DepthAndLine entry{IndentDepth(lines[k]), k};
    if (endeWenn) endeWenn_.push_back(entry);
    sonstOrEndeWenn_.push_back(entry);
  }
  std::sort(endeWenn_.begin(), endeWenn_.end());
  std::sort(sonstOrEndeWenn_.begin(), sonstOrEndeWenn_.end());
}

int BlockPartners::Next(int after, int depth, bool sonstToo) const {
  const std::vector<DepthAndLine>& closing = sonstToo ? sonstOrEndeWenn_ : endeWenn_;
  // Searching for (depth, after+1) finds the first pair of that depth at a later line. In
  // (1,4),(1,9),(2,6), Next(4, 1, …) gives 9. Landing on a deeper depth or on the end means there
  // is none.
  const auto next =
      std::lower_bound(closing.begin(), closing.end(), DepthAndLine{depth, after + 1});
  return next != closing.end() && next->first == depth ? next->second : lineCount_;
}

}  // namespace tarvik
