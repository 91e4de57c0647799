#pragma once
// The results the analysis window lists beside the plot and copies out: the latest of
// each measuring tool (a new measurement replaces the last), and every curve fit, which
// stays until it is removed. Copied as text, numbers carry a decimal comma and cells are
// separated by TABs, so a spreadsheet with German settings reads them as numbers and a
// word processor as a table.
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/fit.h"
#include "analysis/plot_layout.h"

namespace tarvik::analysis {

struct ResultRow {
  std::string name;  // "Δx", "a"
  double value = 0;
  double uncertainty = std::numeric_limits<double>::quiet_NaN();  // NaN: none
  std::string unit;
  std::string shown;  // as the side panel shows it: "Δx = 1,25 s"
};

struct ResultBlock {
  std::string title;  // "Bereich: Lauf 1: A"
  std::vector<ResultRow> rows;
};

// A fit as drawn: its results and the fitted curve over the range, with the model and
// the range it was made with, so that it can be made again from a saved experiment.
struct FitMark {
  ResultBlock result;
  CurveRef curve;
  std::vector<double> xs;
  std::vector<double> ys;
  FitKind kind = FitKind::Linear;
  double from = 0;
  double to = 0;
};

// The tools whose latest result is kept.
enum class Tool { kValue, kTwoValues, kRange, kTangent };
inline constexpr std::size_t kToolCount = 4;

class ResultList {
 public:
  void Set(Tool tool, ResultBlock block) { latest_[Index(tool)] = std::move(block); }
  void Clear(Tool tool) { latest_[Index(tool)].reset(); }
  const std::optional<ResultBlock>& Latest(Tool tool) const { return latest_[Index(tool)]; }

  void AddFit(FitMark fit) { fits_.push_back(std::move(fit)); }
  void RemoveFit(std::size_t index) { fits_.erase(fits_.begin() + index); }
  const std::vector<FitMark>& Fits() const { return fits_; }

  // The tools' results in toolbar order, then the fits in the order they were made.
  std::vector<ResultBlock> Blocks() const;
  bool Empty() const { return Blocks().empty(); }

 private:
  static std::size_t Index(Tool tool) { return static_cast<std::size_t>(tool); }

  std::array<std::optional<ResultBlock>, kToolCount> latest_;
  std::vector<FitMark> fits_;
};

// The number as a German spreadsheet reads it: up to `significant` digits, a decimal
// comma, no group separators, an exponent only for very large or small values
// ("1,5E-06"). Not a number gives "".
std::string DecimalComma(double value, int significant = 6);

// The blocks as text: a header line "Größe TAB Wert TAB Unsicherheit TAB Einheit", then
// each block's title on a line of its own followed by its rows, each line ended by LF.
std::string ResultsText(const std::vector<ResultBlock>& blocks);

}  // namespace tarvik::analysis
