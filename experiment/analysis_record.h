#pragma once
// What the analysis window keeps of an experiment beside the runs it shows: where each
// run came from, the inputs' calibrations, the formulas of its calculated columns and
// the teacher's notes. With the window's fits and range it makes the experiment that is
// saved, and it takes them back from an opened one.
//
// A calibration belongs to an input, not to one run: a run that joins later with that
// input gets the calibrated column too, so a sensor is calibrated once a lesson, or once
// in a teacher's template.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/calibration.h"
#include "analysis/result_list.h"
#include "analysis/tool_marks.h"
#include "experiment/experiment.h"

namespace tarvik::experiment {

// Where a run came from: the recorder and the settings it recorded with; both empty for
// an imported table.
struct RunOrigin {
  std::string recorder;
  Settings settings;
};

class AnalysisRecord {
 public:
  // A run joined the window after those before it. Returns the columns the calibrations
  // add to it: one for each calibrated input the run has and whose quantity it lacks.
  std::vector<analysis::Column> RunJoined(const analysis::Run& run, RunOrigin origin);
  // "Kalibrieren …" made a column of `input`; it replaces an earlier calibration of it.
  void Calibrated(const std::string& input, const analysis::Calibration& calibration);
  // "Berechnete Spalte …" added `quantity` as `formula` to run `run`.
  void Calculated(int run, const analysis::Quantity& quantity, const std::string& formula);

  // The calibration set for `input` ("A", "B"), if any.
  std::optional<analysis::Calibration> CalibrationOf(std::string_view input) const;

  const Notes& notes() const { return notes_; }
  void SetNotes(Notes notes) { notes_ = std::move(notes); }

  // `part` (what the main window keeps: program and recorder settings) with `runs`, this
  // record, the window's fits and its range (model empty).
  Experiment ToExperiment(Experiment part, const std::vector<analysis::Run>& runs,
                          const std::vector<analysis::FitMark>& fits,
                          const std::optional<analysis::RangeMark>& range) const;
  // An experiment was opened and its runs joined at `firstRun`: its calibrations replace
  // those of the same inputs, its formulas join, its notes replace these when it has any.
  void Take(const Experiment& opened, std::size_t firstRun);

 private:
  std::vector<RunOrigin> origins_;  // by run, in the order they joined
  std::vector<Calibration> calibrations_;
  std::vector<CalculatedColumn> calculated_;
  Notes notes_;
};

// The fits and the range an opened experiment keeps, made again on its runs, which
// joined the window at `firstRun`. A model the program does not know, or a fit that no
// longer succeeds, is left out with the reason in `refusals` (German).
struct RemadeMarks {
  std::vector<analysis::FitMark> fits;
  std::optional<analysis::RangeMark> range;
  std::vector<std::string> refusals;
};
RemadeMarks RemakeMarks(const std::vector<KeptRange>& kept, std::size_t firstRun,
                        const std::vector<analysis::Run>& runs);

}  // namespace tarvik::experiment
