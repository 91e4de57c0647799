#pragma once
// The three recorders, for the actions that address one of them by kind (a program's
// "Schreibe" line starts and stops them like their Start/Stop buttons). The page host
// starts and stops them by this kind, so it lives on the host's floor, below the
// recorders and the program.

namespace tarvik {

enum class Recorder { kYt, kXy, kBit };

}  // namespace tarvik
