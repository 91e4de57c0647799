// The one-click upload of the board program against the emulated Uno's real bootloader,
// next to avrdude writing the same image in the same run. Both start from a reset, so
// each time includes the bootloader's start-up and the tools' own reset pauses.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "device/device_layer.h"
#include "firmware/bootloader_upload.h"
#include "firmware/device_layer_port.h"
#include "firmware/firmware_hex_lines.h"
#include "tests/firmware/emulated_uno.h"
#include "tests/firmware/recording_host.h"

namespace tarvik {
namespace {

void BM_OneClickUpload(benchmark::State& state) {
  if (!testing::Built(TARVIK_UNO_EMULATOR) || !testing::Built(TARVIK_OPTIBOOT_HEX))
    return state.SkipWithError("emulator or bootloader not built");
  testing::EmulatedUno uno({"--boot", TARVIK_OPTIBOOT_HEX});
  DeviceLayer layer(SystemTime(), std::make_unique<NoI2cBus>(), "/dev/pts");
  DeviceLayerPort port(layer);
  for (auto _ : state) {
    testing::RecordingHost host;
    host.ctrl = true;  // no connects afterwards: only the upload is timed
    BootloaderUpload upload(port, host, SystemTime(), FirmwareHexLines);
    uno.Command("reset");
    if (upload.Run(uno.PtyName()) != UploadOutcome::kDone)
      return state.SkipWithError("upload failed");
  }
}

void BM_AvrdudeWrite(benchmark::State& state) {
  if (!testing::Built(TARVIK_UNO_EMULATOR) || !testing::Built(TARVIK_OPTIBOOT_HEX) ||
      !testing::Built(TARVIK_AVRDUDE) || !testing::Built(TARVIK_BOARD_HEX))
    return state.SkipWithError("emulator, bootloader, image or avrdude missing");
  testing::EmulatedUno uno({"--boot", TARVIK_OPTIBOOT_HEX});
  const std::string write = std::string(TARVIK_AVRDUDE) +
                            " -q -q -c arduino -p m328p -b 115200 -D -V -P " + uno.PtyPath() +
                            " -U flash:w:" + TARVIK_BOARD_HEX + ":i 2>/dev/null";
  for (auto _ : state) {
    uno.Command("reset");  // avrdude's own DTR pulse cannot travel over a pty
    if (std::system(write.c_str()) != 0) return state.SkipWithError("avrdude failed");
  }
}

BENCHMARK(BM_OneClickUpload)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AvrdudeWrite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tarvik

BENCHMARK_MAIN();
