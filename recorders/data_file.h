#pragma once
// Data files of slow recordings. A file is replaced whole or not at all: the new
// contents go to a temporary file in the same directory, which is then renamed over the
// old one, so a full disk or a removed directory never leaves a half-written file.
#include <string>

namespace tarvik {

// The save directory chosen by the user for all three recorders, with a trailing "/";
// empty until one is chosen (then nothing is written). Lives for the program run only.
std::string& SaveDir();

// Replaces `path` by `contents`. False on any failure; the previous file stays as it was.
bool WriteFileReplacing(const std::string& path, const std::string& contents);

}  // namespace tarvik
