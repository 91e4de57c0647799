#pragma once
// The data the analysis works on: a run is one recording (or one imported table) whose
// columns share one x column; a series is one of those columns seen against that x.
// Gaps (a cell left empty, a calculation without a value) are NaN.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::analysis {

// What a column measures: a name and its unit, e.g. {"U", "V"}, {"t", "s"}. An empty unit
// is a plain number.
struct Quantity {
  std::string name;
  std::string unit;
};

struct Column {
  Quantity quantity;
  std::vector<double> values;
};

// One column against the run's x, without copying either.
struct Series {
  Quantity x;
  Quantity y;
  std::span<const double> xs;
  std::span<const double> ys;
};

struct Run {
  std::string name;            // shown in the analysis window's list of runs
  std::string source;          // where it came from: a recorder's name or a file path
  std::int64_t startedAt = 0;  // seconds since 1970 (UTC); 0 when unknown
  Column x;
  std::vector<Column> columns;  // each as long as x

  Series SeriesOf(std::size_t column) const {
    return {x.quantity, columns.at(column).quantity, x.values, columns.at(column).values};
  }
  std::size_t Rows() const { return x.values.size(); }
  // The index in `columns` of the column named `name`, if there is one.
  std::optional<std::size_t> Find(std::string_view name) const;
};

// Why a new column cannot be called `name` in `run` ("" when it can): it needs a name,
// and one that neither the x column nor another column of the run has.
std::string ColumnNameProblem(const Run& run, std::string_view name);

}  // namespace tarvik::analysis
