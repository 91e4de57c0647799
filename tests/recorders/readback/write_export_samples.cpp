// Writes recordings in the spreadsheet and waveform file formats into a directory, each
// beside a ".expected" file that says what a reader must find, for the read-back checks
// with Python's csv module and sigrok-cli.
//   write_export_samples DIRECTORY
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "recorders/spreadsheet_file.h"
#include "recorders/value_change_dump.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_recorder.h"

namespace {

using namespace tarvik;

// Both the written tables and the expected values divide counts by this, so they agree.
constexpr double kCountsPerVolt = 51.0;

// Binary mode writes "\n" unchanged on every platform.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Expected spreadsheet: the header cells, then each row's numbers with a point.
void WriteSpreadsheet(const std::string& dir, const std::string& name, const HeadedTable& table,
                      const std::vector<std::vector<double>>& rows) {
  Write(dir + "/" + name + ".csv", SpreadsheetText(table));
  std::string expected;
  for (size_t i = 0; i < table.header.size(); ++i) {
    if (i) expected += '\t';
    expected += table.header[i];
  }
  expected += "\n";
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i) expected += '\t';
      // std::to_string prints six decimals with a point, e.g. 2.352941 for 120 / 51.
      expected += std::to_string(row[i]);
    }
    expected += "\n";
  }
  Write(dir + "/" + name + ".csv.expected", expected);
}

std::vector<YtSample> YtRecording() {
  std::vector<YtSample> samples;
  // The first input is (i * 37) % 256, and the second is 255 - (i * 11) % 256, which stays within
  // 0 to 255. Time advances in 20 ms steps.
  for (int i = 0; i < 50; ++i) samples.push_back({(i * 37) % 256, 255 - (i * 11) % 256, i * 20});
  return samples;
}

void WriteYt(const std::string& dir) {
  const std::vector<YtSample> samples = YtRecording();
  for (int channel = 0; channel < kYtChannelCount; ++channel) {
    std::vector<std::vector<double>> rows;
    for (const YtSample& s : samples) {
      // The rows mirror the table layout: channel 1 holds the second input alone, channel 0 the
      // first, and channels 2 and up add the second input after the first.
      std::vector<double> row{s.t / 1000.0, (channel == 1 ? s.B : s.A) / kCountsPerVolt};
      if (channel >= 2) row.push_back(s.B / kCountsPerVolt);
      rows.push_back(row);
    }
    WriteSpreadsheet(dir, "TY" + std::to_string(channel),
                     YtSpreadsheet(samples, channel, kCountsPerVolt), rows);
  }
}

void WriteXy(const std::string& dir) {
  std::vector<XyPoint> points;
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 40; ++i) {
    // For i = 2, a is 26 and b is 58. The expected x is then (58 - 26) / 51, taken from
    // combination 3, and y is 26 / 51, from combination 0.
    const int a = (i * 13) % 256, b = (i * 29) % 256;
    points.push_back({XyCombination(3, a, b), XyCombination(0, a, b)});
    rows.push_back({(b - a) / kCountsPerVolt, a / kCountsPerVolt});
  }
  WriteSpreadsheet(
      dir, "XY",
      XySpreadsheet(points, kXyCombinationNames[3], kXyCombinationNames[0], kCountsPerVolt), rows);
}

// Expected dump: one line per sample, its time and byte.
void WriteBits(const std::string& dir, const std::string& name,
               const std::vector<BitSample>& samples) {
  std::vector<std::vector<double>> rows;
  std::string expected;
  for (const BitSample& s : samples) {
    std::vector<double> row{s.t / 1000.0, double(s.v)};
    // Each of the eight inputs adds a 0 or 1 cell, lowest bit first; for 0x5A the cells are
    // 0,1,0,1,1,0,1,0.
    for (int input = 0; input < 8; ++input) row.push_back((s.v >> input) & 1);
    rows.push_back(row);
    // The dump expectation keeps the raw millisecond time and the byte in decimal, not the
    // spreadsheet's seconds.
    expected += std::to_string(s.t) + "\t" + std::to_string(s.v) + "\n";
  }
  WriteSpreadsheet(dir, name, BitSpreadsheet(samples), rows);
  Write(dir + "/" + name + ".vcd", BitRecordingVcd(samples));
  Write(dir + "/" + name + ".vcd.expected", expected);
}

void WriteBitRecordings(const std::string& dir) {
  std::vector<BitSample> counting, steady, toggling;
  for (int i = 0; i < 60; ++i) {
    // The counting byte steps every third sample. The steady one never changes. The toggling one
    // flips between all-off and all-on at every sample.
    counting.push_back({(i / 3) & 0xFF, i * 50});
    steady.push_back({0x5A, i * 800});
    toggling.push_back({i % 2 ? 0xFF : 0x00, i * 20});
  }
  WriteBits(dir, "DDcounting", counting);
  WriteBits(dir, "DDsteady", steady);
  WriteBits(dir, "DDtoggling", toggling);
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count prints the usage and exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  WriteYt(dir);
  WriteXy(dir);
  WriteBitRecordings(dir);
  return 0;
}
