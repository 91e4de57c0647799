#pragma once
// A bit recording as a Value Change Dump (IEEE 1364), the text format logic-analyser
// and waveform programs read: eight one-bit wires E0..E7 in a module "tarvik", time in
// milliseconds, the first sample in full and then only the changes at their sample
// times.
#include <span>
#include <string>

#include "recorders/bit_recorder.h"

namespace tarvik {

std::string BitRecordingVcd(std::span<const BitSample> samples);

}  // namespace tarvik
