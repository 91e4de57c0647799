// Saving and opening an experiment of a long Y-t recording, and what the autosave costs
// the recorder's timer per sample.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "experiment/autosave.h"
#include "experiment/experiment_file.h"
#include "experiment/recording_autosave.h"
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

// One sample handed to the autosave, the commits running meanwhile: the cost of a sample
// on its own, far faster than any recorder hands them over.
void BM_AutosaveAppend(benchmark::State& state) {
  const std::string dir = ScratchDirectory();
  std::string problem;
  auto autosave = Autosave::Start(dir, problem);
  autosave->BeginRun(testing::YtRecording(0));
  double t = 0;
  for (auto _ : state) {
    const double row[] = {t += 0.001, 2.5, 1.2};
    autosave->Append(row);
  }
  autosave->Flush();
  autosave.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutosaveAppend)->Unit(benchmark::kMicrosecond);

// The autosave's look on the GUI thread as the window runs it every 250 ms, with a
// recording that gained `samples` since the last look (13 at the fastest time base,
// 20 ms per sample); "worst_us" is the longest look seen, the commits running meanwhile.
void BM_AutosaveLook(benchmark::State& state) {
  const std::size_t perLook = static_cast<std::size_t>(state.range(0));
  const StoredRun recording = testing::YtRecording(100'000);
  std::size_t recorded = 0;
  std::uint64_t run = 1;
  const WatchedRecorder recorder{
      [] { return true; }, [&] { return run; }, [&] { return recorded; },
      [&](std::size_t first) {
        StoredRun rows = testing::YtRecording(0);
        const auto slice = [&](const std::vector<double>& from, std::vector<double>& to) {
          to.assign(from.begin() + static_cast<std::ptrdiff_t>(first),
                    from.begin() + static_cast<std::ptrdiff_t>(recorded));
        };
        slice(recording.run.x.values, rows.run.x.values);
        for (std::size_t c = 0; c < rows.run.columns.size(); ++c)
          slice(recording.run.columns[c].values, rows.run.columns[c].values);
        return rows;
      }};
  const std::string dir = ScratchDirectory();
  std::string problem;
  auto autosave = Autosave::Start(dir, problem);
  RecordingAutosave watcher(*autosave, {recorder});
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (recorded + perLook > recording.run.Rows()) {
      recorded = 0;  // the recording is over: the next one begins
      ++run;
    }
    recorded += perLook;
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    watcher.Look();
    worst = std::max(
        worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                   .count());
  }
  autosave->Flush();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(perLook));
  state.counters["worst_us"] = worst;
  autosave.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutosaveLook)->Arg(13)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvik::experiment

BENCHMARK_MAIN();
