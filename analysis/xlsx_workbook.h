#pragma once
// The analysis as a spreadsheet workbook (.xlsx) that LibreOffice Calc and Excel open
// with a double-click: one sheet per run with a header row of names and units and the
// values as number cells, a sheet "Ergebnisse" with the results, and a chart of the
// first run drawn by the spreadsheet program itself. libxlsxwriter stays inside this
// file.
#include <string>
#include <vector>

#include "analysis/result_list.h"
#include "analysis/series.h"

namespace tarvik::analysis {

// A worksheet holds at most this many rows; longer runs are cut after it (header row
// included).
inline constexpr std::size_t kWorkbookRows = 1048576;

// A sheet name as spreadsheets allow it: at most `length` (31) characters, none of
// []:*?/\ (each becomes "_"), never empty.
inline constexpr std::size_t kSheetNameLength = 31;
std::string SheetName(const std::string& name, std::size_t length = kSheetNameLength);

// Writes the workbook to `path`, keeping its temporary files in `scratchDirectory`.
// Returns the library's reason on failure, empty on success.
std::string WriteWorkbook(const std::string& path, const std::string& scratchDirectory,
                          const std::vector<Run>& runs, const std::vector<ResultBlock>& results);

}  // namespace tarvik::analysis
