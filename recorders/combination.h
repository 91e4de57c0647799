#pragma once
// The combinations of the analog inputs A and B that the Y-t and the X-y recorder plot.
// Differences and the sum are formed in integer arithmetic on the raw values.

namespace tarvik {

enum class Combination { A, B, AMinusB, BMinusA, APlusB };

int Combine(Combination combination, int a, int b);

// Where a combination's values lie, in units of the full scale (255 counts): 0..1 for
// one input, -1..1 for a difference, 0..2 for the sum.
struct CombinationSpan {
  int low;
  int high;
};
CombinationSpan SpanOf(Combination combination);

}  // namespace tarvik
