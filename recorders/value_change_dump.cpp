#include "recorders/value_change_dump.h"

#include <algorithm>

namespace tarvik {
namespace {

constexpr int kInputCount = 8;

// One printable character names each wire. '#' is avoided although the format allows
// it: some readers take it for a time stamp.
char WireCode(int input) {
  return static_cast<char>('a' + input);
}

void AppendHeader(std::string& out) {
  out += "$version Tarvik $end\n";
  out += "$timescale 1 ms $end\n";
  out += "$scope module tarvik $end\n";
  for (int input = 0; input < kInputCount; ++input) {
    out += "$var wire 1 ";
    out += WireCode(input);
    out += " E";
    out += std::to_string(input);
    out += " $end\n";
  }
  out += "$upscope $end\n";
  out += "$enddefinitions $end\n";
}

void AppendValue(std::string& out, int input, int byte) {
  out += (byte >> input) & 1 ? '1' : '0';
  out += WireCode(input);
  out += '\n';
}

void AppendTime(std::string& out, int32_t milliseconds) {
  out += '#';
  out += std::to_string(milliseconds);
  out += '\n';
}

}  // namespace

// A change is written at the first sample that shows it. The last sample's time closes
// the dump, so a recording without any change still shows its length.
std::string BitRecordingVcd(std::span<const BitSample> samples) {
  std::string out;
  AppendHeader(out);
  if (samples.empty()) return out;

  AppendTime(out, samples.front().t);
  out += "$dumpvars\n";
  for (int input = 0; input < kInputCount; ++input) AppendValue(out, input, samples.front().v);
  out += "$end\n";

  int32_t written = samples.front().t;
  int shown = samples.front().v;
  for (const BitSample& s : samples.subspan(1)) {
    const int changed = (s.v ^ shown) & 0xFF;
    if (changed == 0) continue;
    if (s.t > written) AppendTime(out, s.t);
    written = std::max(written, s.t);
    for (int input = 0; input < kInputCount; ++input)
      if ((changed >> input) & 1) AppendValue(out, input, s.v);
    shown = s.v;
  }
  if (samples.back().t > written) AppendTime(out, samples.back().t);
  return out;
}

}  // namespace tarvik
