// The analysis core's data side: statistics over a range, the CSV import of Tarvik's own
// export, the tangent and a calculated column, each at growing sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "analysis/csv_import.h"
#include "analysis/formula.h"
#include "analysis/statistics.h"
#include "analysis/tangent.h"
#include "recorders/spreadsheet_file.h"

namespace {

using namespace tarvik;
using namespace tarvik::analysis;

// A noisy discharge sampled every millisecond.
struct Recording {
  // Sample times in seconds, one per millisecond: sample i lies at i * 1e-3.
  std::vector<double> t;
  std::vector<double> u;
  // The decay's time constant is n * 2e-4 s, a fifth of the run. For n = 1000 it is 0.2 s, so U
  // falls from 4.8 V to about 4.8 * e^-5 ≈ 0.03 V by t = 0.999 s, plus noise of 0.01 V. The fixed
  // seed gives each size the same data on every run.
  explicit Recording(std::size_t n) {
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0, 0.01);
    for (std::size_t i = 0; i < n; ++i) {
      t.push_back(i * 1e-3);
      u.push_back(4.8 * std::exp(-t.back() / (n * 2e-4)) + noise(random));
    }
  }
  // The X column is t in s and the Y column is U in V.
  Series series() const { return {{"t", "s"}, {"U", "V"}, t, u}; }
};

void BM_StatisticsOverAllSamples(benchmark::State& state) {
  const Recording r(state.range(0));
  const Series s = r.series();
  // The range runs from the first to the last sample time, so every sample is included.
  for (auto _ : state) benchmark::DoNotOptimize(StatisticsOf(s, r.t.front(), r.t.back()));
  // Gives Complexity() the sample count to fit the measured times against.
  state.SetComplexityN(state.range(0));
}
// The sizes step by ten: 1000, 10000, 100000 and 1000000 samples.
BENCHMARK(BM_StatisticsOverAllSamples)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// A Y-t export of t, A and B, as the recorder writes it.
std::string ExportText(std::size_t rows) {
  // The first two fields of each sample are random values from 0 to 255, and the third is i * 20;
  // seed 2 keeps the text the same between runs.
  std::vector<YtSample> samples;
  std::mt19937 random(2);
  for (std::size_t i = 0; i < rows; ++i)
    samples.push_back({static_cast<int32_t>(random() % 256), static_cast<int32_t>(random() % 256),
                       static_cast<int32_t>(i * 20)});
  return SpreadsheetText(YtSpreadsheet(samples, 2, 51.0));
}

void BM_CsvImportOfAnExport(benchmark::State& state) {
  // The text is built once, outside the loop, so only the parsing is timed.
  const std::string text = ExportText(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ParseCsv(text));
  state.SetComplexityN(state.range(0));
  // Reports the throughput in bytes of CSV text per second.
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CsvImportOfAnExport)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The same from a file in the page cache, through the capped reader.
void BM_CsvImportOfAnExportFile(benchmark::State& state) {
  // The process id in the name keeps concurrent benchmark processes from writing the same file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("tarvik_bench_" + std::to_string(getpid()) + ".csv");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the first read.
  std::ofstream(path, std::ios::binary) << ExportText(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ReadCsvFile(path.string()));
  std::filesystem::remove(path);
}
BENCHMARK(BM_CsvImportOfAnExportFile)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TangentAtTheMiddle(benchmark::State& state) {
  const Recording r(state.range(0));
  const Series s = r.series();
  // The half width is computed once, so each iteration times only the tangent.
  const double halfWidth = SuggestedTangentHalfWidth(s);
  // The middle index: for 1000 samples it is 500, at t = 0.5 s.
  for (auto _ : state) benchmark::DoNotOptimize(TangentAt(s, r.t.size() / 2, halfWidth));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TangentAtTheMiddle)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_CalculatedColumn(benchmark::State& state) {
  const Recording r(state.range(0));
  analysis::Run run;
  run.x = {{"t", "s"}, r.t};
  // One column, A in V, holds the decay values, and the formula squares it into a new column P in
  // W.
  run.columns = {{{"A", "V"}, r.u}};
  for (auto _ : state) benchmark::DoNotOptimize(Calculate(run, "A*A/100", {"P", "W"}));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculatedColumn)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
