#pragma once
// What each tool of the analysis window measures, as a block of results. This is the one
// place where the window's tools call the analysis core.
#include <cstddef>
#include <string>

#include "analysis/result_list.h"
#include "analysis/series.h"

namespace tarvik::analysis {

// "V/s"; a plain number on either side leaves "V" or "1/s".
std::string QuotientUnit(const std::string& numerator, const std::string& denominator);

// Messwert: the sample `index` of `series`, titled by `curve` ("Lauf 1: A").
ResultBlock ValueResult(const std::string& curve, const Series& series, std::size_t index);
// Zwei Messwerte: Δx, Δy and the slope from sample `first` of `a` to sample `second` of `b`.
ResultBlock TwoValuesResult(const std::string& curve, const Series& a, std::size_t first,
                            const Series& b, std::size_t second);

}  // namespace tarvik::analysis
