#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "device/clock.h"
#include "device/device_layer.h"
#include "device/linux_i2c_bus.h"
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

// Input A on a desktop PC: the I²C chain over a bus device that does not exist, then
// the simulation. Compare with the simulation alone behind a bus that is not there at all.
static void ReadAnalogWithBus(benchmark::State& state, std::unique_ptr<tarvik::I2cBus> bus) {
  bus->Open("/nonexistent/i2c-1");
  tarvik::DeviceLayer layer(tarvik::SystemTime(), std::move(bus));
  for (auto _ : state) benchmark::DoNotOptimize(layer.ReadAnalog(1));
}

static void BM_ReadAnalogWithoutI2cDevice(benchmark::State& state) {
  ReadAnalogWithBus(state, std::make_unique<tarvik::LinuxI2cBus>());
}
BENCHMARK(BM_ReadAnalogWithoutI2cDevice);

static void BM_ReadAnalogSimulationAlone(benchmark::State& state) {
  ReadAnalogWithBus(state, std::make_unique<tarvik::NoI2cBus>());
}
BENCHMARK(BM_ReadAnalogSimulationAlone);

BENCHMARK_MAIN();
