#pragma once
// Tables of measured values from CSV files: Tarvik's own spreadsheet export (byte-order
// mark, ";", decimal comma, CRLF, every cell possibly quoted) and those of other programs.
// The cell separator (";", "," or TAB) and the decimal separator (comma or point) are found
// per file; cells are quoted as RFC 4180 says. An optional header row names the columns
// with their units ("U in V", "U [V]", "U (V)", "U/V"); without one the columns are called
// "Spalte 1", "Spalte 2" … The first column is x; an empty cell is a gap (NaN). What cannot
// be read is refused with a German message naming the line.
#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/series.h"

namespace tarvik::analysis {

// Beyond these a file is refused rather than read: the window must stay responsive.
struct CsvLimits {
  std::size_t maxBytes = 50u << 20;
  std::size_t maxRows = 2'000'000;
};

struct CsvImport {
  Run run;
  std::string error;  // empty when the table was read
};

// The table in `text`. The run's name and source are left empty.
CsvImport ParseCsv(std::string_view text, const CsvLimits& limits = {});

// The table in the regular file at `path` (pipes and devices are refused unopened); the
// run is named after the file and comes from `path`.
CsvImport ReadCsvFile(const std::string& path, const CsvLimits& limits = {});

}  // namespace tarvik::analysis
