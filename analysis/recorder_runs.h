#pragma once
// Runs made from the recorders' samples, in the units the recorders show: seconds, and
// volts at the scale that is set (counts per volt: 51 for 5 V, 255 / 3,3 for 3,3 V). The
// values are those the spreadsheet export writes, before it rounds them to its decimals.
#include <cstdint>
#include <span>

#include "analysis/series.h"
#include "recorders/bit_recorder.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_recorder.h"

namespace tarvik::analysis {

// "t" in s, "A" and "B" in V, and the channel's combination when it is more than one input
// alone: "A-B", "B-A", "A+B" in V or "A·B" in V². An unknown channel adds no combination.
Run YtRun(std::span<const YtSample> samples, int channel, double countsPerVolt,
          std::int64_t startedAt);
// The chosen combinations of the X-y recorder ("A", "B", "A-B", "B-A", "A+B") in V: the
// first is x. The points are in the order drawn, so x need not grow.
Run XyRun(std::span<const XyPoint> points, int xCombination, int yCombination, double countsPerVolt,
          std::int64_t startedAt);
// "t" in s and the inputs "E0" … "E7" as 0 or 1, without a unit.
Run BitRun(std::span<const BitSample> samples, std::int64_t startedAt);

}  // namespace tarvik::analysis
