#pragma once
// The 23 time bases shared by the Y-t and the bit recorder: the list items with their
// aligning blanks, and per item the run's duration, its point limit and the time
// axis grid step. One table, so both recorders always offer and obey the same choices.
#include <array>

namespace tarvik {

inline constexpr int kTimeBaseCount = 23;

// List items, UTF-8; the leading blanks line the numbers up in the drop-down list.
extern const std::array<const char*, kTimeBaseCount> TimeBaseItems;
// Length of one run in milliseconds.
extern const std::array<int, kTimeBaseCount> TimeBaseDurations;
// Most samples one run counts.
extern const std::array<int, kTimeBaseCount> TimeBasePoints;
// Grid step of the time axis in seconds; 0 lets the chart use a tenth of the range.
extern const std::array<int, kTimeBaseCount> TimeBaseXdiv;

// Milliseconds between two samples: duration div points.
int TimeBaseInterval(int index);
// Time axis length in seconds.
int TimeBaseSeconds(int index);

}  // namespace tarvik
