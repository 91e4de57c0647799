#pragma once
// Everything a Tarvik experiment file keeps: the recorded runs with the settings they were
// recorded with, what the analysis window added to them, the control program and the
// teacher's notes. A template is an experiment without runs.
#include <string>
#include <utility>
#include <vector>

#include "analysis/series.h"

namespace tarvik::experiment {

// Settings as named text values, for example {"Zeitbasis", " 10 Sekunden"}: the
// recorders decide what they keep, the file only carries it.
using Settings = std::vector<std::pair<std::string, std::string>>;

struct StoredRun {
  analysis::Run run;
  std::string recorder;  // "TY", "XY", "DD", or empty for an imported table
  Settings settings;     // time base, chosen inputs, voltage scale … as recorded
};

// A linear two-point calibration of an input: volts1 ≙ value1, volts2 ≙ value2.
struct Calibration {
  std::string input;
  double volts1 = 0, value1 = 0, volts2 = 0, value2 = 0;
  analysis::Quantity quantity;
};

// A column of a run calculated from the others.
struct CalculatedColumn {
  int run = 0;  // index into Experiment::runs
  analysis::Quantity quantity;
  std::string formula;
};

// A range of one column of a run that the analysis window keeps marked, and the fitted
// function's model when it keeps a fit there (empty for a plain range).
struct KeptRange {
  int run = 0;
  int column = 0;
  double x1 = 0, x2 = 0;
  std::string model;
};

struct Notes {
  std::string title;
  std::string instructions;
};

struct Experiment {
  Notes notes;
  std::string program;  // the control program as its .tvk file text
  Settings settings;    // the recorders' settings, as a template sets them
  std::vector<StoredRun> runs;
  std::vector<Calibration> calibrations;
  std::vector<CalculatedColumn> calculated;
  std::vector<KeptRange> ranges;
};

}  // namespace tarvik::experiment
