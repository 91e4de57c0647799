/*
 * Keeps what the analysis window saves beside its runs and converts it to and from the saved
 * experiment. RunJoined must be called once per run in joining order, because ToExperiment pairs
 * origins_ with runs by index. Calibrations are stored flat by input and turned into the analysis
 * line through LineOf on every use; Take and RemakeMarks shift an opened experiment's run indices
 * by firstRun.
 */
#include "experiment/analysis_record.h"

#include <algorithm>

#include "analysis/tool_results.h"

namespace tarvik::experiment {
namespace {

bool HasQuantity(const analysis::Run& run, const std::string& name) {
  // A quantity counts as present when it is the run's x quantity or a column Find locates by that
  // name.
  return run.x.quantity.name == name || run.Find(name).has_value();
}

analysis::Calibration LineOf(const Calibration& c) {
  return {{c.volts1, c.value1}, {c.volts2, c.value2}, c.quantity};
}

std::optional<analysis::FitKind> ModelNamed(std::string_view name) {
  for (const analysis::FitModel& model : analysis::FitModels())
    if (model.name == name) return model.kind;
  return std::nullopt;
}

}  // namespace

std::vector<analysis::Column> AnalysisRecord::RunJoined(const analysis::Run& run,
                                                        RunOrigin origin) {
  origins_.push_back(std::move(origin));
  std::vector<analysis::Column> added;
  for (const Calibration& calibration : calibrations_) {
    const auto input = run.Find(calibration.input);
    // Skipping a run that already has the calibrated quantity keeps joining from adding it twice.
    if (!input || HasQuantity(run, calibration.quantity.name)) continue;
    analysis::Calibrated made = analysis::Calibrate(run.columns[*input], LineOf(calibration));
    // A calibration that fails on this run's column is dropped without a message.
    if (made.error.empty()) added.push_back(std::move(made.column));
  }
  return added;
}

void AnalysisRecord::Calibrated(const std::string& input,
                                const analysis::Calibration& calibration) {
  // Removing first keeps at most one calibration per input; the newest moves to the end.
  std::erase_if(calibrations_, [&](const Calibration& c) { return c.input == input; });
  calibrations_.push_back({input, calibration.first.volts, calibration.first.value,
                           calibration.second.volts, calibration.second.value,
                           calibration.quantity});
}

void AnalysisRecord::Calculated(int run, const analysis::Quantity& quantity,
                                const std::string& formula) {
  calculated_.push_back({run, quantity, formula});
}

std::optional<analysis::Calibration> AnalysisRecord::CalibrationOf(std::string_view input) const {
  for (const Calibration& c : calibrations_)
    if (c.input == input) return LineOf(c);
  return std::nullopt;
}

Experiment AnalysisRecord::ToExperiment(Experiment part, const std::vector<analysis::Run>& runs,
                                        const std::vector<analysis::FitMark>& fits,
                                        const std::optional<analysis::RangeMark>& range) const {
  part.notes = notes_;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Runs beyond the recorded origins are saved with an empty recorder and default settings.
    const RunOrigin origin = i < origins_.size() ? origins_[i] : RunOrigin{};
    part.runs.push_back({runs[i], origin.recorder, origin.settings});
  }
  part.calibrations = calibrations_;
  part.calculated = calculated_;
  // Fits and the plain range share one list, told apart only by the model name, empty for the
  // range.
  const auto keep = [&](analysis::CurveRef curve, double from, double to, std::string model) {
    part.ranges.push_back(
        {static_cast<int>(curve.run), static_cast<int>(curve.column), from, to, std::move(model)});
  };
  for (const analysis::FitMark& fit : fits)
    keep(fit.curve, fit.from, fit.to, std::string(analysis::ModelOf(fit.kind).name));
  if (range) keep(range->curve, range->from, range->to, "");
  return part;
}

void AnalysisRecord::Take(const Experiment& opened, std::size_t firstRun) {
  for (const Calibration& c : opened.calibrations) Calibrated(c.input, LineOf(c));
  // A saved run index 2 of an experiment that joined after three runs becomes 5 in the window.
  for (const CalculatedColumn& c : opened.calculated)
    calculated_.push_back({c.run + static_cast<int>(firstRun), c.quantity, c.formula});
  // Notes with neither title nor instructions leave the current ones in place.
  if (!opened.notes.title.empty() || !opened.notes.instructions.empty()) notes_ = opened.notes;
}

RemadeMarks RemakeMarks(const std::vector<KeptRange>& kept, std::size_t firstRun,
                        const std::vector<analysis::Run>& runs) {
  RemadeMarks remade;
  for (const KeptRange& range : kept) {
    const analysis::CurveRef curve{firstRun + static_cast<std::size_t>(range.run),
                                   static_cast<std::size_t>(range.column)};
    // If several kept entries have no model, the last one becomes the range.
    if (range.model.empty()) {
      remade.range = analysis::RangeMark{curve, range.x1, range.x2};
      continue;
    }
    const std::optional<analysis::FitKind> kind = ModelNamed(range.model);
    if (!kind) {
      remade.refusals.push_back("Die Anpassung \"" + range.model +
                                "\" kennt diese Version von Tarvik nicht.");
      continue;
    }
    const analysis::Run& run = runs.at(curve.run);
    // A kept entry holds only the model and its bounds, so the fit is computed anew on the current
    // data and may now be refused.
    analysis::FitAttempt attempt =
        analysis::FitOver(*kind, curve, analysis::CurveTitle(run, curve.column),
                          run.SeriesOf(curve.column), range.x1, range.x2);
    if (attempt.mark)
      remade.fits.push_back(std::move(*attempt.mark));
    else
      remade.refusals.push_back(std::move(attempt.refusal));
  }
  return remade;
}

}  // namespace tarvik::experiment
