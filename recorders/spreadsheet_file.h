#pragma once
// Recordings as files that German spreadsheet programs open with a double-click: UTF-8
// with a byte-order mark, ";" between cells, "," as decimal separator, CRLF line ends,
// every cell in double quotes as RFC 4180 allows (inner quotes doubled), and a header
// row naming each column with its unit.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recorders/bit_recorder.h"
#include "recorders/export_table.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_recorder.h"

namespace tarvik {

struct HeadedTable {
  std::vector<std::string> header;
  ExportTable body;  // as many columns as the header names
};

// Y-t: "t in s", then the inputs the channel view shows, as the clipboard table does:
// A (B alone in the "B-Eingang" view), and B beside it in the views that show both.
HeadedTable YtSpreadsheet(std::span<const YtSample> samples, int channel, double countsPerVolt);
// X-y: the two chosen combinations, named as in their lists, in volts.
HeadedTable XySpreadsheet(std::span<const XyPoint> points, std::string_view xName,
                          std::string_view yName, double countsPerVolt);
// Bit recorder: "t in s", the input byte "Eingänge", and one 0/1 column per input E0..E7.
HeadedTable BitSpreadsheet(std::span<const BitSample> samples);

// The whole file: byte-order mark, header row, one row per sample.
std::string SpreadsheetText(const HeadedTable& table);

}  // namespace tarvik
