#include "recorders/spreadsheet_file.h"

#include <algorithm>

namespace tarvik {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kInputCount = 8;

// Milliseconds exactly, as seconds with three decimals.
std::string Seconds(int32_t milliseconds) {
  return NumberText(milliseconds / 1000.0, 3);
}

std::string Volts(int counts, double countsPerVolt) {
  return NumberText(counts / countsPerVolt);
}

// Every cell quoted, not only those holding the separator, a quote or a line break:
// an import that splits at commas as well as at ";" (LibreOffice Calc's preset on a new
// installation) keeps a quoted "0,021" whole and still reads it as a number.
template <typename Cells>
void AppendRow(std::string& out, const Cells& cells) {
  bool first = true;
  for (const auto& cell : cells) {
    if (!first) out += ';';
    AppendQuoted(out, cell);
    first = false;
  }
  out += kLineEnd;
}

}  // namespace

HeadedTable YtSpreadsheet(std::span<const YtSample> samples, int channel, double countsPerVolt) {
  const bool both = channel >= 2;  // the views that draw B beside another curve
  HeadedTable table{{"t in s", channel == 1 ? "B in V" : "A in V"}, {}};
  if (both) table.header.push_back("B in V");
  table.body.columns = static_cast<int>(table.header.size());
  for (const YtSample& s : samples) {
    table.body.cells.push_back(Seconds(s.t));
    table.body.cells.push_back(Volts(channel == 1 ? s.B : s.A, countsPerVolt));
    if (both) table.body.cells.push_back(Volts(s.B, countsPerVolt));
  }
  return table;
}

HeadedTable XySpreadsheet(std::span<const XyPoint> points, std::string_view xName,
                          std::string_view yName, double countsPerVolt) {
  HeadedTable table{{std::string(xName) + " in V", std::string(yName) + " in V"}, {2, {}}};
  for (const XyPoint& p : points) {
    table.body.cells.push_back(Volts(p.X, countsPerVolt));
    table.body.cells.push_back(Volts(p.Y, countsPerVolt));
  }
  return table;
}

HeadedTable BitSpreadsheet(std::span<const BitSample> samples) {
  HeadedTable table{{"t in s", "Eingänge"}, {}};
  for (int input = 0; input < kInputCount; ++input)
    table.header.push_back({'E', static_cast<char>('0' + input)});
  table.body.columns = static_cast<int>(table.header.size());
  for (const BitSample& s : samples) {
    table.body.cells.push_back(Seconds(s.t));
    table.body.cells.push_back(std::to_string(s.v));
    for (int input = 0; input < kInputCount; ++input)
      table.body.cells.push_back((s.v >> input) & 1 ? "1" : "0");
  }
  return table;
}

std::string SpreadsheetText(const HeadedTable& table) {
  std::string out(kByteOrderMark);
  AppendRow(out, table.header);
  const ExportTable& body = table.body;
  std::vector<std::string_view> row(static_cast<size_t>(body.columns));
  for (int r = 0; r < body.Rows(); ++r) {
    for (int c = 0; c < body.columns; ++c) row[c] = body.Cell(r, c);
    AppendRow(out, row);
  }
  return out;
}

}  // namespace tarvik
