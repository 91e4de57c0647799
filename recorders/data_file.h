#pragma once
// Data files of slow recordings, replaced whole or not at all (device/atomic_file.h), so
// a full disk or a removed directory never leaves a half-written file.
#include <string>

namespace tarvik {

// Slow recordings (a tick a second or rarer) keep their data file up to date on every tick.
inline constexpr int kFileWriteIntervalMs = 1000;

// Replaces `path` by `contents`. False on any failure; the previous file stays as it was.
bool WriteFileReplacing(const std::string& path, const std::string& contents);

}  // namespace tarvik
