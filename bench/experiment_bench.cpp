// Saving and opening an experiment of a long Y-t recording, and what the autosave costs
// the recorder's timer per sample.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "experiment/autosave.h"
#include "experiment/experiment_file.h"
#include "tests/experiment/sample_experiments.h"

namespace tarvik::experiment {
namespace {

std::string ScratchDirectory() {
  char name[] = "/tmp/tarvik-bench-XXXXXX";
  return ::mkdtemp(name);
}

Experiment Recording(int samples) {
  Experiment e;
  e.runs.push_back(testing::YtRecording(samples));
  return e;
}

void BM_SaveExperiment(benchmark::State& state) {
  const Experiment e = Recording(static_cast<int>(state.range(0)));
  const std::string dir = ScratchDirectory(), path = dir + "/versuch.tvx";
  for (auto _ : state) benchmark::DoNotOptimize(SaveExperiment(path, e, Kind::kExperiment));
  state.counters["bytes_per_sample"] =
      static_cast<double>(std::filesystem::file_size(path)) / static_cast<double>(state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveExperiment)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_OpenExperiment(benchmark::State& state) {
  const std::string dir = ScratchDirectory(), path = dir + "/versuch.tvx";
  SaveExperiment(path, Recording(static_cast<int>(state.range(0))), Kind::kExperiment);
  for (auto _ : state) benchmark::DoNotOptimize(OpenExperiment(path));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenExperiment)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One sample handed to the autosave as the recorder's timer does, the commits running
// meanwhile; "worst_us" is the longest single hand-over seen.
void BM_AutosaveAppend(benchmark::State& state) {
  const std::string dir = ScratchDirectory();
  std::string problem;
  auto autosave = Autosave::Start(dir, problem);
  autosave->BeginRun(testing::YtRecording(0));
  double worst = 0, t = 0;
  for (auto _ : state) {
    const double row[] = {t += 0.001, 2.5, 1.2};
    const auto begin = std::chrono::steady_clock::now();
    autosave->Append(row);
    worst = std::max(
        worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                   .count());
  }
  autosave->Flush();
  state.counters["worst_us"] = worst;
  autosave.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutosaveAppend)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvik::experiment

BENCHMARK_MAIN();
