#include "analysis/plot_layout.h"

#include <algorithm>
#include <array>

namespace tarvik::analysis {
namespace {

// Blue, red, green, orange, purple, brown, teal, grey: the first two tell A from B also
// when printed in black and white, by their different lightness.
constexpr std::array<Rgb, 8> kPalette{{{0, 70, 200},
                                       {200, 30, 30},
                                       {0, 140, 60},
                                       {230, 120, 0},
                                       {130, 40, 170},
                                       {120, 80, 30},
                                       {0, 140, 150},
                                       {90, 90, 90}}};

std::string Names(const std::vector<const Quantity*>& group) {
  std::string names;
  for (const Quantity* quantity : group) {
    if (!names.empty()) names += ", ";
    names += quantity->name;
  }
  return names;
}

}  // namespace

std::string AxisTitle(const Quantity& quantity) {
  return quantity.unit.empty() ? quantity.name : quantity.name + " in " + quantity.unit;
}

std::string AxisTitle(const std::vector<Quantity>& quantities) {
  // Each unit once, with its distinct names in order of appearance.
  std::vector<std::vector<const Quantity*>> groups;
  for (const Quantity& quantity : quantities) {
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& g) { return g.front()->unit == quantity.unit; });
    if (group == groups.end()) {
      groups.push_back({&quantity});
      continue;
    }
    const bool named = std::any_of(group->begin(), group->end(),
                                   [&](const Quantity* q) { return q->name == quantity.name; });
    if (!named) group->push_back(&quantity);
  }
  std::string title;
  for (const auto& group : groups) {
    if (!title.empty()) title += "; ";
    title += AxisTitle(Quantity{Names(group), group.front()->unit});
  }
  return title;
}

PlotLook LookFor(bool projector) {
  constexpr PlotLook kScreen{1.5, 1.5, 1, 9, 9, 0, true};
  constexpr PlotLook kProjector{4, 4, 3, 20, 14, 7, false};
  return projector ? kProjector : kScreen;
}

Rgb CurveColour(std::size_t slot) {
  return kPalette[slot % kPalette.size()];
}

}  // namespace tarvik::analysis
