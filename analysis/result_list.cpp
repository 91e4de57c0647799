/*
 * Collects the side panel's result blocks and writes them as tab-separated text with decimal
 * commas.
 */
#include "analysis/result_list.h"

#include <cstdio>

namespace tarvik::analysis {

std::vector<ResultBlock> ResultList::Blocks() const {
  std::vector<ResultBlock> blocks;
  // Empty tool slots are skipped.
  for (const auto& latest : latest_)
    if (latest) blocks.push_back(*latest);
  for (const FitMark& fit : fits_) blocks.push_back(fit.result);
  return blocks;
}

std::string DecimalComma(double value, int significant) {
  if (std::isnan(value)) return "";
  char text[48];
  // %G keeps up to `significant` digits, drops trailing zeros and uses an exponent only for small
  // or large values: 0,0000015 gives "1,5E-06".
  std::snprintf(text, sizeof text, "%.*G", significant, value);
  std::string result = text;
  for (char& c : result)
    if (c == '.') c = ',';
  return result;
}

std::string ResultsText(const std::vector<ResultBlock>& blocks) {
  std::string text = "Größe\tWert\tUnsicherheit\tEinheit\n";
  for (const ResultBlock& block : blocks) {
    text += block.title + "\n";
    for (const ResultRow& row : block.rows)
      text += row.name + "\t" + DecimalComma(row.value) + "\t" + DecimalComma(row.uncertainty) +
              "\t" + row.unit + "\n";
  }
  return text;
}

}  // namespace tarvik::analysis
