// The lines of a trace that the chart draws in one call: all of them, less those that
// lines kept with them cover.
#include "recorders/trace_lines.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "recorders/chart_model.h"

namespace tarvik {
namespace {

struct TraceCase {
  const char* name;
  std::vector<std::pair<int, int>> points;
  std::vector<PixelLine> kept;
};

std::vector<PixelLine> Kept(const std::vector<std::pair<int, int>>& points, bool thin = true) {
  std::vector<PixelLine> kept;
  TraceLines trace(kept, thin);
  for (const auto& [x, y] : points) trace.Add(x, y);
  trace.Finish();
  return kept;
}

class TraceLinesTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceLinesTest, KeepsTheLinesThatCanChangeAPixel) {
  EXPECT_EQ(Kept(GetParam().points), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Traces, TraceLinesTest,
    ::testing::Values(TraceCase{"AMovingPenKeepsEveryLineAsDrawn",
                                {{0, 0}, {5, 3}, {9, 1}, {9, 7}},
                                {{0, 0, 5, 3}, {5, 3, 9, 1}, {9, 1, 9, 7}}},
                      // Back and forth over the same pixels: the way back is the same line.
                      TraceCase{"ARepeatOfOneOfTheTwoLinesBeforeIsLeftOut",
                                {{0, 0}, {4, 2}, {0, 0}, {4, 2}, {4, 6}, {4, 2}, {0, 0}},
                                {{0, 0, 4, 2}, {4, 2, 4, 6}}},
                      TraceCase{"AnOlderRepeatIsDrawnAgain",
                                {{0, 0}, {4, 4}, {8, 0}, {0, 0}, {4, 4}},
                                {{0, 0, 4, 4}, {4, 4, 8, 0}, {8, 0, 0, 0}, {0, 0, 4, 4}}},
                      // A bit trace toggling at every sample, two samples to a pixel: the edges
                      // cover the holds; an edge in the column of the one before is a repeat.
                      TraceCase{
                          "ShortLevelLinesBetweenTwoEdgesAreLeftOut",
                          {{0, 10}, {0, 0}, {0, 0}, {0, 10}, {1, 10}, {1, 0}, {3, 0}, {3, 10}},
                          {{0, 10, 0, 0}, {1, 10, 1, 0}, {3, 0, 3, 10}}},
                      TraceCase{"ALevelLineLongerThanTwoPixelsStays",
                                {{0, 10}, {0, 0}, {3, 0}, {3, 10}},
                                {{0, 10, 0, 0}, {0, 0, 3, 0}, {3, 0, 3, 10}}},
                      TraceCase{"ALevelLineWithoutAnEdgeAtOneEndStays",
                                {{0, 0}, {2, 0}, {2, 10}, {3, 10}, {4, 14}},
                                {{0, 0, 2, 0}, {2, 0, 2, 10}, {2, 10, 3, 10}, {3, 10, 4, 14}}},
                      TraceCase{"AShortLevelLineAtTheEndStays",
                                {{0, 10}, {0, 0}, {1, 0}},
                                {{0, 10, 0, 0}, {0, 0, 1, 0}}},
                      // Steady values: one line along the row; turning back starts a new one.
                      TraceCase{"LinesGoingOnAlongARowOrColumnMakeOne",
                                {{0, 5}, {2, 5}, {3, 5}, {7, 5}, {7, 9}, {7, 12}, {6, 12}, {9, 12}},
                                {{0, 5, 7, 5}, {7, 5, 7, 12}, {7, 12, 6, 12}, {6, 12, 9, 12}}},
                      // Lines to and from a value without a pixel are not drawn.
                      TraceCase{"AValueWithoutAPixelBreaksTheTrace",
                                {{0, 0}, {4, 4}, {kNoPixel, 3}, {8, 8}, {9, 9}},
                                {{0, 0, 4, 4}, {8, 8, 9, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A bit trace toggling at every pixel column: its edges, side by side and all of the
// same height, make one block, drawn as horizontal lines two rows apart.
TEST(TraceLinesBlockTest, EdgesSideBySideBecomeHorizontalLines) {
  std::vector<std::pair<int, int>> points;
  for (int x = 0; x < 10; ++x) {
    const bool rising = x % 2 == 0;
    points.push_back({x, rising ? 4 : 0});
    points.push_back({x, rising ? 0 : 4});
  }
  EXPECT_EQ(Kept(points), (std::vector<PixelLine>{{0, 0, 9, 0}, {0, 2, 9, 2}, {0, 4, 9, 4}}));
  // A narrow block stays as its vertical lines.
  EXPECT_EQ(Kept({{0, 4}, {0, 0}, {1, 0}, {1, 4}}),
            (std::vector<PixelLine>{{0, 4, 0, 0}, {1, 0, 1, 4}}));
}

// In XOR mode a line drawn twice would vanish: every line is kept.
TEST(TraceLinesXorTest, KeepsEveryLineWhenNotThin) {
  EXPECT_EQ(Kept({{0, 10}, {0, 0}, {1, 0}, {1, 10}, {1, 0}}, false),
            (std::vector<PixelLine>{{0, 10, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 10}, {1, 10, 1, 0}}));
}

// A line along a row or column of a two-pixel pen with square caps covers the
// rectangle one pixel beyond it on every side; other lines cover no rectangle.
TEST(AxisLineCoverTest, ALineAlongARowOrColumnCoversItsRectangle) {
  EXPECT_EQ(AxisLineCover({5, 3, 5, 9}), (PixelRect{4, 2, 6, 10}));
  EXPECT_EQ(AxisLineCover({5, 9, 5, 3}), (PixelRect{4, 2, 6, 10}));
  EXPECT_EQ(AxisLineCover({7, 4, 2, 4}), (PixelRect{1, 3, 8, 5}));
  EXPECT_EQ(AxisLineCover({0, 0, 0, 1}), (PixelRect{-1, -1, 1, 2}));
  EXPECT_EQ(AxisLineCover({5, 3, 6, 9}), std::nullopt);
  EXPECT_EQ(AxisLineCover({5, 3, 5, 3}), std::nullopt);
}

}  // namespace
}  // namespace tarvik
