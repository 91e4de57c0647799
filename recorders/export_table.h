#pragma once
// The tables the recorders export: one row per counted sample, cells as text. The same
// table goes to the clipboard as TAB-separated text and as an HTML table, and into the
// data files of slow runs.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recorders/bit_recorder.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_recorder.h"

namespace tarvik {

// Row-major cells; all rows have `columns` cells.
struct ExportTable {
  int columns = 0;
  std::vector<std::string> cells;

  int Rows() const { return columns == 0 ? 0 : static_cast<int>(cells.size()) / columns; }
  const std::string& Cell(int row, int column) const { return cells[row * columns + column]; }
};

// Two decimals (or `decimals`) with a comma, minus sign when negative, no thousands
// separator: 2.352941 -> "2,35", -1 -> "-1,00". Spreadsheets with German settings read
// it as a number.
std::string NumberText(double value, int decimals = 2);

// Y-t: seconds, then the raw inputs in volts - A (B in the "B-Eingang" view) and B
// beside it in the views that show both; never the combination, so nothing is lost.
ExportTable YtTable(std::span<const YtSample> samples, int channel, double countsPerVolt);
// Bit recorder: seconds and the input byte in decimal.
ExportTable BitTable(std::span<const BitSample> samples);
// X-y recorder: X and Y in volts.
ExportTable XyTable(std::span<const XyPoint> points, double countsPerVolt);

// Cells joined by TAB, every row ended by LF (also the last), no header.
// `cell` in double quotes, each quote inside doubled.
void AppendQuoted(std::string& out, std::string_view cell);

std::string TableText(const ExportTable& table);
// "<table><tr><td>…</td></tr></table>" with the cell texts HTML-escaped, no line breaks.
std::string TableHtml(const ExportTable& table);
// The data file: like the text, but a cell holding a blank, a control character, a
// double quote or a TAB is quoted with inner quotes doubled.
std::string TableFileText(const ExportTable& table);

}  // namespace tarvik
