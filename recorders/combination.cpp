/*
 * Forms the value a recorder plots from the raw inputs A and B, and gives that combination's range
 * in full-scale units for scaling the chart.
 */
#include "recorders/combination.h"

namespace tarvik {

int Combine(Combination combination, int a, int b) {
  switch (combination) {
    case Combination::A:
      return a;
    case Combination::B:
      return b;
    case Combination::AMinusB:
      return a - b;
    case Combination::BMinusA:
      return b - a;
    case Combination::APlusB:
      return a + b;
  }
  // Reached only by a value outside the five enumerators.
  return 0;
}

CombinationSpan SpanOf(Combination combination) {
  switch (combination) {
    case Combination::AMinusB:
    case Combination::BMinusA:
      // a=0 and b=255 give -255 for A minus B, one full scale below zero.
      return {-1, 1};
    case Combination::APlusB:
      return {0, 2};
    default:
      return {0, 1};
  }
}

}  // namespace tarvik
