/*
 * Builds fixed experiments for tests that need real stored content: a Y-t recording whose length
 * the caller picks, and one experiment that joins that recording with an X-y run, an imported
 * table, notes, a program, settings, calibrations, calculated columns and ranges. The values
 * include the awkward cases a file round trip must keep: NaN gaps, negative zero, a very large
 * number, CRLF line ends, a value with a leading space and non-ASCII text.
 */
#pragma once
// Experiments as the window would save them: a Y-t recording in counts of the 5 V scale,
// an X-y recording on the 3.3 V scale, and an imported table with gaps and plain numbers.
#include <cmath>

#include "experiment/experiment.h"

namespace tarvik::testing {

inline experiment::StoredRun YtRecording(int samples) {
  experiment::StoredRun stored{{"TY 14:03",
                                "TY-Schreiber",
                                1'797'426'180,
                                {{"t", "s"}, {}},
                                {{{"A", "V"}, {}}, {{"B", "V"}, {}}}},
                               "TY",
                               {{"Zeitbasis", " 10 Sekunden"}, {"Kanal", "A+B"}}};
  for (int i = 0; i < samples; ++i) {
    // The x value grows by 20 ms per sample, so sample 50 lands at 1.0 s.
    stored.run.x.values.push_back(i * 20 / 1000.0);
    // Channel A steps by 7 counts modulo 256, and 51 counts make one volt, so 255 is 5 V; sample
    // 40 gives 280 % 256 = 24, about 0.47 V.
    stored.run.columns[0].values.push_back((i * 7 % 256) / 51.0);
    // Channel B falls from 255 counts (5 V) towards 0 and wraps every 256 samples.
    stored.run.columns[1].values.push_back((255 - i % 256) / 51.0);
  }
  return stored;
}

inline experiment::Experiment SampleExperiment() {
  experiment::Experiment e;
  e.notes = {"Kondensator entladen", "Miss die Spannung am Kondensator.\nWas fällt auf?"};
  e.program = "PROGRAMM Lauflicht\r\nAusgang 1 = 1\r\nEnde.\r\n";
  e.settings = {{"TY.Zeitbasis", " 10 Sekunden"}, {"Spannung", "3,3 V"}};
  // The interrupted-save test tells the old experiment from the new one by this count of 500
  // samples.
  e.runs.push_back(YtRecording(500));
  experiment::StoredRun xy{
      {"XY", "XY-Schreiber", 0, {{"A-B", "V"}, {}}, {{{"A", "V"}, {}}}}, "XY", {}};
  for (int i = 0; i < 40; ++i) {
    // On the 3.3 V scale 255 counts make 3.3 V; x runs from count -20 to 19, so the first 20
    // samples are negative.
    xy.run.x.values.push_back((i - 20) / (255 / 3.3));
    xy.run.columns[0].values.push_back(i / (255 / 3.3));
  }
  e.runs.push_back(xy);
  experiment::StoredRun table{{"messung.csv",
                               "/home/schüler/messung.csv",
                               0,
                               {{"Spalte 1", ""}, {}},
                               {{{"T", "°C"}, {}}, {{"leer", ""}, {}}, {{"p", "hPa"}, {}}}},
                              "",
                              {}};
  const double xs[] = {0.1, 0.2, 1e300, -0.0, 3.5};
  for (double x : xs) {
    table.run.x.values.push_back(x);
    table.run.columns[0].values.push_back(x * M_PI);
    // The middle column holds no number in any row.
    table.run.columns[1].values.push_back(NAN);
    table.run.columns[2].values.push_back(std::isnan(x) ? 0 : 1013.25);
  }
  // Row 2 of the T column becomes a gap between numbers.
  table.run.columns[0].values[2] = NAN;
  e.runs.push_back(table);
  e.calibrations = {{"A", 0.5, 0, 4.5, 100, {"Temperatur", "°C"}}};
  e.calculated = {{0, {"P", "W"}, "A*A/100"}};
  e.ranges = {{0, 1, 0.5, 2.5, "Exponentiell"}, {2, 0, 0.1, 0.2, ""}};
  return e;
}

}  // namespace tarvik::testing
