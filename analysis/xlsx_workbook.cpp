/*
 * Writes runs and results to an .xlsx file through libxlsxwriter in constant-memory mode.
 * WriteWorkbook gives each run a sheet, named by SheetName and then UniqueName, and fills it with
 * WriteRun. Only the first run's sheet gets a chart. A results sheet comes last, and
 * workbook_close finishes the file.
 */
#include "analysis/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/plot_layout.h"

namespace tarvik::analysis {
namespace {

std::string Lower(std::string text) {
  // Only ASCII letters are folded; other bytes, including those of UTF-8 letters, stay as they
  // are.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Sheet names must be unique regardless of case; ours differ by a number.
std::string UniqueName(const std::string& wanted, std::set<std::string>& taken) {
  std::string name = wanted;
  for (int n = 2; taken.count(Lower(name)) > 0; ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    // The stem is shortened to leave room for the suffix: a wanted name of 31 characters with "
    // (2)" keeps 27 of them.
    name = SheetName(wanted, kSheetNameLength - suffix.size()) + suffix;
  }
  // The name is stored in lowercase, since later tests compare lowercased names.
  taken.insert(Lower(name));
  return name;
}

void WriteNumber(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, double value) {
  // Non-finite values, gaps among them, leave their cell empty.
  if (std::isfinite(value)) worksheet_write_number(sheet, row, column, value, nullptr);
}

// Header row, then one row per sample; returns the last row written.
lxw_row_t WriteRun(lxw_worksheet* sheet, const Run& run) {
  worksheet_write_string(sheet, 0, 0, AxisTitle(run.x.quantity).c_str(), nullptr);
  for (std::size_t c = 0; c < run.columns.size(); ++c)
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c + 1),
                           AxisTitle(run.columns[c].quantity).c_str(), nullptr);
  // Row 0 is the header, so at most kWorkbookRows − 1 samples fit.
  const std::size_t rows = std::min(run.x.values.size(), kWorkbookRows - 1);
  for (std::size_t i = 0; i < rows; ++i) {
    const auto row = static_cast<lxw_row_t>(i + 1);
    WriteNumber(sheet, row, 0, run.x.values[i]);
    for (std::size_t c = 0; c < run.columns.size(); ++c)
      WriteNumber(sheet, row, static_cast<lxw_col_t>(c + 1), run.columns[c].values[i]);
  }
  worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(run.columns.size()), 14, nullptr);
  // Samples start at row 1, so the count is also the last row's index; 0 means there are no
  // samples.
  return static_cast<lxw_row_t>(rows);
}

// A line chart of every column against x, placed right of the values.
void AddChart(lxw_workbook* book, lxw_worksheet* sheet, const std::string& sheetName,
              const Run& run, lxw_row_t lastRow) {
  // No chart is made without data rows or value columns.
  if (lastRow == 0 || run.columns.empty()) return;
  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_SCATTER_STRAIGHT);
  for (std::size_t c = 0; c < run.columns.size(); ++c) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    const auto column = static_cast<lxw_col_t>(c + 1);
    // Each series takes x from column 0 and its values from column c + 1, over rows 1 to lastRow.
    // It takes its name from the header cell.
    chart_series_set_categories(series, sheetName.c_str(), 1, 0, lastRow, 0);
    chart_series_set_values(series, sheetName.c_str(), 1, column, lastRow, column);
    chart_series_set_name_range(series, sheetName.c_str(), 0, column);
  }
  chart_title_set_name(chart, run.name.c_str());
  chart_axis_set_name(chart->x_axis, AxisTitle(run.x.quantity).c_str());
  std::vector<Quantity> quantities;
  for (const Column& column : run.columns) quantities.push_back(column.quantity);
  chart_axis_set_name(chart->y_axis, AxisTitle(quantities).c_str());
  // The chart is anchored at row 1, leaving one empty column after the last value column.
  worksheet_insert_chart(sheet, 1, static_cast<lxw_col_t>(run.columns.size() + 2), chart);
}

void WriteResults(lxw_worksheet* sheet, const std::vector<ResultBlock>& results) {
  const char* header[] = {"Größe", "Wert", "Unsicherheit", "Einheit"};
  for (lxw_col_t c = 0; c < 4; ++c) worksheet_write_string(sheet, 0, c, header[c], nullptr);
  lxw_row_t row = 1;
  for (const ResultBlock& block : results) {
    worksheet_write_string(sheet, row++, 0, block.title.c_str(), nullptr);
    for (const ResultRow& result : block.rows) {
      worksheet_write_string(sheet, row, 0, result.name.c_str(), nullptr);
      WriteNumber(sheet, row, 1, result.value);
      WriteNumber(sheet, row, 2, result.uncertainty);
      worksheet_write_string(sheet, row, 3, result.unit.c_str(), nullptr);
      ++row;
    }
  }
  worksheet_set_column(sheet, 0, 0, 30, nullptr);
  worksheet_set_column(sheet, 1, 3, 14, nullptr);
}

}  // namespace

std::string SheetName(const std::string& name, std::size_t length) {
  std::string result;
  std::size_t characters = 0;
  // characters counts output characters, not bytes; i jumps to the next lead byte inside the loop
  // body.
  for (std::size_t i = 0; i < name.size() && characters < length; ++characters) {
    // Whole UTF-8 characters: a lead byte and its continuation bytes.
    std::size_t end = i + 1;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
    const std::string character = name.substr(i, end - i);
    // A multi-byte character never matches these ASCII signs, so it is kept whole; "U:I" becomes
    // "U_I".
    result += character.find_first_of("[]:*?/\\") == std::string::npos ? character : "_";
    i = end;
  }
  return result.empty() ? "_" : result;
}

std::string WriteWorkbook(const std::string& path, const std::string& scratchDirectory,
                          const std::vector<Run>& runs, const std::vector<ResultBlock>& results) {
  std::string scratch = scratchDirectory;
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // rows go to scratch files, not into memory
  // tmpdir points into the local copy, which lives until workbook_close has run.
  options.tmpdir = scratch.data();
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (book == nullptr) return "Die Arbeitsmappe kann nicht angelegt werden";
  std::set<std::string> taken;
  for (const Run& run : runs) {
    const std::string name = UniqueName(SheetName(run.name), taken);
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
    const lxw_row_t lastRow = WriteRun(sheet, run);
    // The run is compared by address, so only the first element gets the chart, even if a later
    // run has the same content.
    if (&run == &runs.front()) AddChart(book, sheet, name, run, lastRow);
  }
  // "Ergebnisse" goes through UniqueName too, so a run already named that, in any case, pushes
  // this sheet to "Ergebnisse (2)".
  WriteResults(workbook_add_worksheet(book, UniqueName("Ergebnisse", taken).c_str()), results);
  const lxw_error error = workbook_close(book);
  return error == LXW_NO_ERROR ? "" : lxw_strerror(error);
}

}  // namespace tarvik::analysis
