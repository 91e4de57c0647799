#pragma once
// The three recorders, for the actions that address one of them by kind (a program's
// "Schreibe" line starts and stops them like their Start/Stop buttons).

namespace tarvik {

enum class Recorder { kYt, kXy, kBit };

}  // namespace tarvik
