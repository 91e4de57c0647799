#pragma once
// Turns a text file (normally the Intel HEX image of a compiled sketch) into a Pascal
// source declaring its lines as a constant array of strings, in the shape of the
// built-in firmware table. The lines are copied as they are, without escaping.
#include <string>
#include <vector>

namespace tarvik {

// The source text for the given lines, each output line ended by "\n".
std::string HexToSourceText(const std::vector<std::string>& lines);

// The output file written next to the input: its full name with ".pas" appended.
std::string HexToSourcePath(const std::string& inputPath);

// Converts `inputPath` into HexToSourcePath(inputPath), overwriting it. Returns an
// empty string on success, otherwise a message naming the file that failed; what was
// written before the failure stays on disk.
std::string ConvertHexToSource(const std::string& inputPath);

}  // namespace tarvik
