#pragma once
// Turns a text file (normally the Intel HEX image of a compiled sketch) into a Pascal
// source declaring its lines as a constant array of strings, in the shape of the
// built-in firmware table. The lines are copied as they are, without escaping.
#include <cstddef>
#include <string>
#include <vector>

namespace tarvik {

// The HEX image of the largest AVR's flash (256 KiB) is about 700 KiB; a larger input
// is no sketch and is refused.
inline constexpr std::size_t kMaxHexToSourceInputBytes = 4 << 20;

// The source text for the given lines, each output line ended by "\n".
std::string HexToSourceText(const std::vector<std::string>& lines);

// The output file written next to the input: its full name with ".pas" appended.
std::string HexToSourcePath(const std::string& inputPath);

// Converts `inputPath` into HexToSourcePath(inputPath), replacing that file as a whole
// (device/atomic_file.h). Only a regular input file of at most
// kMaxHexToSourceInputBytes is read: a named pipe or a device would block or never end.
// Returns an empty string on success, otherwise a message naming the file that failed;
// on failure no output is written.
std::string ConvertHexToSource(const std::string& inputPath);

}  // namespace tarvik
