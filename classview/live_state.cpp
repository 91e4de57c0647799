/*
 * Turns each poll of values and recording into JSON for the devices. Poll compares the poll with
 * the kept state. A different chart kind, a different run number or fewer points than are held
 * counts as a new view: the state is replaced whole, and devices are meant to get FullMessage.
 * Otherwise only the points past those already held are fetched, and the update message carries
 * the values, the running flag and just those new points.
 */
#include "classview/live_state.h"

#include <charconv>

namespace tarvik {
namespace {

const char* KindName(ChartKind kind) {
  switch (kind) {
    case ChartKind::kYt:
      return "yt";
    case ChartKind::kXy:
      return "xy";
    case ChartKind::kBit:
      return "bit";
    case ChartKind::kNone:
      break;
  }
  return "none";
}

// Three decimals are a millivolt, finer than any input resolves; JSON has no NaN or
// infinity, so those become 0.
void AppendNumber(std::string& out, double value) {
  // The negated test also catches NaN, which fails every comparison, as well as infinities and
  // anything beyond ±1e12; 2.5 becomes "2.500".
  if (!(value > -1e12 && value < 1e12)) value = 0;
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  out.append(text, ec == std::errc() ? end : text);
}

// The unit is ours ("V" or a calibration's); quotes and backslashes are escaped anyway.
void AppendString(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Control characters below 0x20 are dropped, since JSON does not allow them unescaped.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  out += '"';
}

void AppendValues(std::string& out, const LiveValues& v) {
  out += "\"values\":{\"a\":";
  AppendNumber(out, v.a);
  out += ",\"b\":";
  AppendNumber(out, v.b);
  out += ",\"unitA\":";
  AppendString(out, v.unitA);
  out += ",\"unitB\":";
  AppendString(out, v.unitB);
  // in and out are uint8_t, and std::to_string promotes them to int, so they appear as numbers
  // 0..255 rather than as characters.
  out += ",\"in\":" + std::to_string(v.in) + ",\"out\":" + std::to_string(v.out) + "}";
}

void AppendPoints(std::string& out, const RecordedPoint* first, const RecordedPoint* last) {
  out += "\"points\":[";
  for (const RecordedPoint* p = first; p != last; ++p) {
    if (p != first) out += ',';
    out += '[';
    AppendNumber(out, p->x);
    out += ',';
    AppendNumber(out, p->y1);
    out += ',';
    AppendNumber(out, p->y2);
    out += ']';
  }
  out += ']';
}

}  // namespace

Change LiveState::Poll(const LiveValues& values, const RecordingFeed& recording) {
  const bool newView =
      recording.kind != kind_ || recording.run != run_ || recording.count < points_.size();
  if (newView) {
    values_ = values;
    kind_ = recording.kind;
    run_ = recording.run;
    running_ = recording.running;
    points_.clear();
    if (recording.count > 0) recording.pointsFrom(0, points_);
    // No update message is built here; update_ keeps whatever the last kUpdate produced.
    return Change::kNewView;
  }
  const size_t known = points_.size();
  // For example, with 40 points known and a count of 45, five points are appended, and only those
  // five go into the update.
  if (recording.count > known) recording.pointsFrom(known, points_);
  const bool changed =
      values != values_ || points_.size() != known || recording.running != running_;
  if (!changed) return Change::kNone;
  values_ = values;
  running_ = recording.running;
  update_ = "{\"type\":\"update\",";
  AppendValues(update_, values_);
  update_ += ",\"running\":";
  update_ += running_ ? "true," : "false,";
  // Only the slice from the old size to the end goes out, not the whole recording.
  AppendPoints(update_, points_.data() + known, points_.data() + points_.size());
  update_ += '}';
  return Change::kUpdate;
}

std::string LiveState::FullMessage() const {
  std::string out = "{\"type\":\"full\",";
  AppendValues(out, values_);
  out += ",\"recording\":{\"kind\":\"";
  out += KindName(kind_);
  out += "\",\"running\":";
  out += running_ ? "true," : "false,";
  AppendPoints(out, points_.data(), points_.data() + points_.size());
  out += "}}";
  return out;
}

}  // namespace tarvik
