/*
 * Reads a regular file of bounded size, splits it into lines and writes them as a Pascal constant
 * string array to the input's name with ".pas" appended. The read comes first, so if it fails
 * nothing is written. Each failure returns a message naming its file, and success returns an empty
 * string.
 */
#include "firmware/hex_to_source.h"

#include <string_view>

#include "device/atomic_file.h"
#include "device/regular_file.h"

namespace tarvik {
namespace {

std::string HeaderLine(size_t count) {
  // For example, 3 lines give Array[0..2]; the cast makes count minus one a signed value instead
  // of letting it wrap around as a size_t would.
  return "Const lines: Array[0.." + std::to_string(static_cast<long long>(count) - 1) +
         "] of String = (\n";
}

std::string QuotedLine(const std::string& line, bool last) {
  // Only the last line closes the array with ");".
  return "'" + line + "'" + (last ? ");" : ",") + "\n";
}

std::string FileError(const std::string& what, const std::string& path,
                      const FileProblem& problem) {
  return what + " \"" + path + "\": " + FileProblemText(problem);
}

// Lines without their ends; a last line without a line end still counts. A CR before
// the LF (a file from another system) belongs to the line end, not to the line.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    // With no further LF the whole rest is consumed, so the loop ends; a final LF leaves the text
    // empty and adds no empty last line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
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
  std::string input;
  if (const FileProblem problem = ReadRegularFile(inputPath, kMaxHexToSourceInputBytes, input))
    return FileError("Datei kann nicht gelesen werden:", inputPath, problem);
  const std::string outputPath = HexToSourcePath(inputPath);
  if (const FileProblem problem = ReplaceFile(outputPath, HexToSourceText(Lines(input))))
    return FileError("Datei kann nicht geschrieben werden:", outputPath, problem);
  return {};
}

}  // namespace tarvik
