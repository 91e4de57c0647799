/*
 * Builds the recorders' export tables from samples and renders one table as clipboard text, HTML
 * or data-file text. Each builder pushes cells row-major, a fixed count per sample. JoinRows and
 * TableHtml walk rows and columns through Cell, and numbers go through NumberText.
 */
#include "recorders/export_table.h"

#include <algorithm>
#include <cstdio>

namespace tarvik {
namespace {

void AppendHtmlEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

// The unsigned cast keeps bytes of 128 and above from reading as negative and so counting as
// control characters; 32 and below covers blank, TAB, LF and other controls.
bool NeedsQuotes(const std::string& cell) {
  return std::any_of(cell.begin(), cell.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 32 || c == '"'; });
}

void AppendFileCell(std::string& out, const std::string& cell) {
  if (NeedsQuotes(cell))
    AppendQuoted(out, cell);
  else
    out += cell;
}

// Rows of cells separated by TAB and ended by LF, each cell written by `append`.
template <typename AppendCell>
std::string JoinRows(const ExportTable& table, AppendCell append) {
  std::string out;
  // A guess of eight bytes per cell, separator included, to avoid regrowing.
  out.reserve(table.cells.size() * 8);
  for (int row = 0; row < table.Rows(); ++row) {
    for (int column = 0; column < table.columns; ++column) {
      if (column > 0) out += '\t';
      append(out, table.Cell(row, column));
    }
    out += '\n';
  }
  return out;
}

std::string Seconds(int32_t milliseconds) {
  // 1500 ms becomes "1,50".
  return NumberText(milliseconds / 1000.0);
}

}  // namespace

std::string NumberText(double value, int decimals) {
  char text[64];
  // With the default two decimals, 2.352941 prints "2.35" and becomes "2,35"; %f writes no
  // thousands separator, so the only dot replaced is the decimal point.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  std::replace(result.begin(), result.end(), '.', ',');
  return result;
}

ExportTable YtTable(std::span<const YtSample> samples, int channel, double countsPerVolt) {
  ExportTable table{3, {}};
  table.cells.reserve(samples.size() * 3);
  for (const YtSample& s : samples) {
    table.cells.push_back(Seconds(s.t));
    // Channel 1 is the B view, so B goes in the volts column instead of A.
    table.cells.push_back(NumberText((channel == 1 ? s.B : s.A) / countsPerVolt));
    // An empty cell keeps every row three cells wide when B is not shown.
    table.cells.push_back(channel >= 2 ? NumberText(s.B / countsPerVolt) : std::string());
  }
  return table;
}

ExportTable BitTable(std::span<const BitSample> samples) {
  ExportTable table{2, {}};
  table.cells.reserve(samples.size() * 2);
  for (const BitSample& s : samples) {
    table.cells.push_back(Seconds(s.t));
    // The input byte as a plain decimal integer, not in volts.
    table.cells.push_back(std::to_string(s.v));
  }
  return table;
}

ExportTable XyTable(std::span<const XyPoint> points, double countsPerVolt) {
  ExportTable table{2, {}};
  table.cells.reserve(points.size() * 2);
  for (const XyPoint& p : points) {
    table.cells.push_back(NumberText(p.X / countsPerVolt));
    table.cells.push_back(NumberText(p.Y / countsPerVolt));
  }
  return table;
}

void AppendQuoted(std::string& out, std::string_view cell) {
  out += '"';
  for (char c : cell) {
    // Each quote is written twice: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string TableText(const ExportTable& table) {
  // Clipboard cells are copied verbatim, unquoted.
  return JoinRows(table, [](std::string& out, const std::string& cell) { out += cell; });
}

std::string TableFileText(const ExportTable& table) {
  return JoinRows(table, AppendFileCell);
}

std::string TableHtml(const ExportTable& table) {
  std::string out = "<table>";
  out.reserve(table.cells.size() * 16 + 16);
  for (int row = 0; row < table.Rows(); ++row) {
    out += "<tr>";
    for (int column = 0; column < table.columns; ++column) {
      out += "<td>";
      AppendHtmlEscaped(out, table.Cell(row, column));
      out += "</td>";
    }
    out += "</tr>";
  }
  return out + "</table>";
}

}  // namespace tarvik
