/*
 * Turns the recorders' samples into Runs: each builder starts from an empty run named after its
 * recorder, sets x, then adds one Column per quantity by mapping every sample through a small
 * function with ColumnOf. Raw counts become volts by dividing by countsPerVolt, and sample times
 * become seconds by dividing by 1000. The Y-t run adds a combination column only for channels from
 * 3 below kYtChannelCount, taking its name and unit from the YtChannels table.
 */
#include "analysis/recorder_runs.h"

#include <array>
#include <string>

namespace tarvik::analysis {
namespace {

constexpr int kBitInputs = 8;

// Short names of the input combinations, in the order of Combination.
constexpr std::array<const char*, 5> kCombinationNames = {"A", "B", "A-B", "B-A", "A+B"};

// An index outside the table falls back to "A" rather than failing, so 7 gives "A".
std::string CombinationName(int index) {
  return index >= 0 && index < static_cast<int>(kCombinationNames.size()) ? kCombinationNames[index]
                                                                          : kCombinationNames[0];
}

// A recorder's run is named after the recorder until the window renames it.
Run EmptyRun(const char* recorder, std::int64_t startedAt) {
  Run run;
  run.name = recorder;
  run.source = recorder;
  run.startedAt = startedAt;
  return run;
}

template <typename Sample, typename Value>
Column ColumnOf(Quantity quantity, std::span<const Sample> samples, Value value) {
  // One value per sample, in sample order, so every column built here is as long as x.
  Column column{std::move(quantity), {}};
  column.values.reserve(samples.size());
  for (const Sample& s : samples) column.values.push_back(value(s));
  return column;
}

template <typename Sample>
Column Seconds(std::span<const Sample> samples) {
  // The sample time is divided by 1000 for the column in s: t = 2500 becomes 2,5 s.
  return ColumnOf({"t", "s"}, samples, [](const Sample& s) { return s.t / 1000.0; });
}

// The combination column of a Y-t channel that shows more than an input alone.
bool HasOwnCombination(int channel) {
  return channel >= 3 && channel < kYtChannelCount;
}

Quantity YtCombinationQuantity(int channel) {
  const YtChannel& view = YtChannels[channel];
  // A view with power 2 is named "A·B" with the view's y caption as its unit; otherwise the name
  // comes from the view's curve index.
  if (view.power == 2) return {"A·B", view.captionY};
  return {CombinationName(static_cast<int>(view.curve)), view.captionY};
}

}  // namespace

Run YtRun(std::span<const YtSample> samples, int channel, double countsPerVolt,
          std::int64_t startedAt) {
  Run run = EmptyRun("TY-Schreiber", startedAt);
  run.x = Seconds(samples);
  run.columns.push_back(
      ColumnOf({"A", "V"}, samples, [&](const YtSample& s) { return s.A / countsPerVolt; }));
  run.columns.push_back(
      ColumnOf({"B", "V"}, samples, [&](const YtSample& s) { return s.B / countsPerVolt; }));
  if (HasOwnCombination(channel)) {
    run.columns.push_back(ColumnOf(YtCombinationQuantity(channel), samples, [&](const YtSample& s) {
      return YtCombination(channel, s.A, s.B, countsPerVolt) / countsPerVolt;
    }));
  }
  return run;
}

Run XyRun(std::span<const XyPoint> points, int xCombination, int yCombination, double countsPerVolt,
          std::int64_t startedAt) {
  Run run = EmptyRun("XY-Schreiber", startedAt);
  run.x = ColumnOf({CombinationName(xCombination), "V"}, points,
                   [&](const XyPoint& p) { return p.X / countsPerVolt; });
  run.columns.push_back(ColumnOf({CombinationName(yCombination), "V"}, points,
                                 [&](const XyPoint& p) { return p.Y / countsPerVolt; }));
  return run;
}

Run BitRun(std::span<const BitSample> samples, std::int64_t startedAt) {
  Run run = EmptyRun("Bit-Schreiber", startedAt);
  run.x = Seconds(samples);
  for (int input = 0; input < kBitInputs; ++input) {
    // The name is 'E' plus the input's digit and the value is bit `input` of s.v: v = 5 gives 1
    // for E0 and E2, 0 for the others.
    run.columns.push_back(ColumnOf({{'E', static_cast<char>('0' + input)}, ""}, samples,
                                   [&](const BitSample& s) { return (s.v >> input) & 1; }));
  }
  return run;
}

}  // namespace tarvik::analysis
