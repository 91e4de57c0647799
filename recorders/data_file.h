#pragma once
// Data files of slow recordings. A file is replaced whole or not at all: the new
// contents go to a temporary file in the same directory, which is then renamed over the
// old one, so a full disk or a removed directory never leaves a half-written file.
#include <string>

namespace tarvik {

// Replaces `path` by `contents`. False on any failure; the previous file stays as it was.
bool WriteFileReplacing(const std::string& path, const std::string& contents);

}  // namespace tarvik
