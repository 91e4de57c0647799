/*
 * Checks each of the twenty-three time-base table entries against one parameter row: its label,
 * its duration in ms, its point limit, its tick interval, its xdiv value and the whole seconds
 * from TimeBaseSeconds. A separate test places kFileWriteIntervalMs between the tick intervals of
 * indices 11 and 12.
 */
#include "recorders/time_bases.h"

#include <gtest/gtest.h>

#include <string>

#include "recorders/data_file.h"

namespace tarvik {
namespace {

// In every row interval × points equals duration, e.g. 1500 × 800 = 1200000 for index 11.
struct TimeBaseRow {
  int index;
  const char* item;
  int duration;
  int points;
  int interval;
  int xdiv;
};

class TimeBaseTest : public ::testing::TestWithParam<TimeBaseRow> {};

TEST_P(TimeBaseTest, ItemLimitsAndInterval) {
  const TimeBaseRow& row = GetParam();
  // Wrapping the entry in std::string compares the text, not the pointer; the leading spaces are
  // part of each expected label.
  EXPECT_EQ(std::string(TimeBaseItems[row.index]), row.item);
  EXPECT_EQ(TimeBaseDurations[row.index], row.duration);
  EXPECT_EQ(TimeBasePoints[row.index], row.points);
  EXPECT_EQ(TimeBaseInterval(row.index), row.interval);
  EXPECT_EQ(TimeBaseXdiv[row.index], row.xdiv);
  // Integer division is exact here because every duration is a whole multiple of 1000 ms.
  EXPECT_EQ(TimeBaseSeconds(row.index), row.duration / 1000);
}

// The rows run in index order from 0 to 22, so a row's position matches its index.
INSTANTIATE_TEST_SUITE_P(
    AllTwentyThree, TimeBaseTest,
    ::testing::Values(TimeBaseRow{0, "   1 Sekunde", 1000, 50, 20, 0},
                      TimeBaseRow{1, "   2 Sekunden", 2000, 100, 20, 0},
                      TimeBaseRow{2, "   5 Sekunden", 5000, 250, 20, 0},
                      TimeBaseRow{3, " 10 Sekunden", 10000, 500, 20, 0},
                      TimeBaseRow{4, " 20 Sekunden", 20000, 1000, 20, 0},
                      TimeBaseRow{5, " 30 Sekunden", 30000, 1000, 30, 2},
                      TimeBaseRow{6, " 50 Sekunden", 50000, 1000, 50, 5},
                      TimeBaseRow{7, " 60 Sekunden", 60000, 1000, 60, 5},
                      TimeBaseRow{8, "   2 Minuten", 120000, 1000, 120, 10},
                      TimeBaseRow{9, "   5 Minuten", 300000, 1000, 300, 30},
                      TimeBaseRow{10, " 10 Minuten", 600000, 1000, 600, 50},
                      TimeBaseRow{11, " 20 Minuten", 1200000, 1500, 800, 100},
                      TimeBaseRow{12, " 30 Minuten", 1800000, 1500, 1200, 200},
                      TimeBaseRow{13, " 50 Minuten", 3000000, 1500, 2000, 500},
                      TimeBaseRow{14, " 60 Minuten", 3600000, 1500, 2400, 600},
                      TimeBaseRow{15, "   2 Stunden", 7200000, 1500, 4800, 0},
                      TimeBaseRow{16, "   3 Stunden", 10800000, 1500, 7200, 0},
                      TimeBaseRow{17, "   4 Stunden", 14400000, 1500, 9600, 0},
                      TimeBaseRow{18, "   6 Stunden", 21600000, 1500, 14400, 0},
                      TimeBaseRow{19, "   8 Stunden", 28800000, 1500, 19200, 0},
                      TimeBaseRow{20, " 10 Stunden", 36000000, 1500, 24000, 0},
                      TimeBaseRow{21, " 12 Stunden", 43200000, 1500, 28800, 0},
                      TimeBaseRow{22, " 24 Stunden", 86400000, 1500, 57600, 0}));

// Index 12 (" 30 Minuten") is the first time base whose ticks keep the data file current.
TEST(TimeBases, FilesAreWrittenFromThirtyMinutesOn) {
  // Index 11 ticks every 800 ms and index 12 every 1200 ms, so the constant must lie above 800 and
  // at most 1200.
  EXPECT_LT(TimeBaseInterval(11), kFileWriteIntervalMs);
  EXPECT_GE(TimeBaseInterval(12), kFileWriteIntervalMs);
}

}  // namespace
}  // namespace tarvik
