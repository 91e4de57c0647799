#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "device/port_discovery.h"

namespace fs = std::filesystem;

// A fake /sys/class/tty of 64 terminals: half USB adapters, half legacy 8250 ports
// whose device nodes do not open.
static void BM_ListSerialPorts64(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("tarvik_bench_" + std::to_string(getpid()));
  const fs::path tty = root / "class/tty";
  fs::create_directories(tty);
  fs::create_directories(root / "dev");
  for (const char* driver : {"ftdi_sio", "serial8250"})
    fs::create_directories(root / "drivers" / driver);
  for (int i = 0; i < 64; ++i) {
    const std::string name = (i % 2 ? "ttyS" : "ttyUSB") + std::to_string(i);
    const fs::path device = root / "devices" / name;
    fs::create_directories(device);
    fs::create_directory_symlink(root / "drivers" / (i % 2 ? "serial8250" : "ftdi_sio"),
                                 device / "driver");
    fs::create_directories(tty / name);
    fs::create_directory_symlink(device, tty / name / "device");
  }
  for (auto _ : state) benchmark::DoNotOptimize(tarvik::ListSerialPorts(tty, root / "dev"));
  fs::remove_all(root);
}
BENCHMARK(BM_ListSerialPorts64)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
