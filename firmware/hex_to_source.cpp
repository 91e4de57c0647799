#include "firmware/hex_to_source.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tarvik {
namespace {

std::string HeaderLine(size_t count) {
  return "Const lines: Array[0.." + std::to_string(static_cast<long long>(count) - 1) +
         "] of String = (\n";
}

std::string QuotedLine(const std::string& line, bool last) {
  return "'" + line + "'" + (last ? ");" : ",") + "\n";
}

std::string FileError(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}

// Lines without their ends; a last line without a line end still counts. A CR before
// the LF (a file from another system) belongs to the line end, not to the line.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return in.eof() && !in.bad();
}

}  // namespace

std::string HexToSourceText(const std::vector<std::string>& lines) {
  std::string text = HeaderLine(lines.size());
  for (size_t j = 0; j < lines.size(); ++j) text += QuotedLine(lines[j], j + 1 == lines.size());
  return text;
}

std::string HexToSourcePath(const std::string& inputPath) {
  return inputPath + ".pas";
}

std::string ConvertHexToSource(const std::string& inputPath) {
  std::vector<std::string> lines;
  errno = 0;
  if (!ReadLines(inputPath, lines)) return FileError("Datei kann nicht gelesen werden:", inputPath);
  std::string outputPath = HexToSourcePath(inputPath);
  std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
  if (!out) return FileError("Datei kann nicht angelegt werden:", outputPath);
  out << HexToSourceText(lines);
  out.flush();
  if (!out) return FileError("Datei kann nicht geschrieben werden:", outputPath);
  return {};
}

}  // namespace tarvik
