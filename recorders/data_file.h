#pragma once
// Data files of slow recordings. A file is replaced whole or not at all: the new
// contents go to a temporary file in the same directory, which is then renamed over the
// old one, so a full disk or a removed directory never leaves a half-written file.
#include <string>

namespace tarvik {

// Slow recordings (a tick a second or rarer) keep their data file up to date on every tick.
inline constexpr int kFileWriteIntervalMs = 1000;

// Replaces `path` by `contents`. False on any failure; the previous file stays as it was.
bool WriteFileReplacing(const std::string& path, const std::string& contents);

}  // namespace tarvik
