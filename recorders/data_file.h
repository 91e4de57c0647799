#pragma once
// Data files of slow recordings, replaced whole or not at all (device/atomic_file.h), so
// a full disk or a removed directory never leaves a half-written file.
#include <string>

namespace tarvik {

// The save directory chosen by the user for all three recorders, with a trailing "/";
// empty until one is chosen (then nothing is written). Lives for the program run only.
std::string& SaveDir();

// Replaces `path` by `contents`. False on any failure; the previous file stays as it was.
bool WriteFileReplacing(const std::string& path, const std::string& contents);

}  // namespace tarvik
