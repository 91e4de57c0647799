// The class view on 127.0.0.1 over the simulation, for the browser test: a Y-t
// recording on the 10-second time base runs continuously, outputs 0 and 7 are on. Prints
// the page's address and serves until it is ended.
//   classview_serve [port]   (0 or none: any free port)
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "classview/class_view.h"
#include "classview/recorder_feed.h"
#include "device/device_layer.h"
#include "device/i2c_bus.h"
#include "recorders/time_bases.h"

namespace {

struct NullPlotter : tarvik::Plotter {
  void SetInk(Ink) override {}
  void Line(double, double, double, double) override {}
  void Trace(std::span<const tarvik::PlotPoint>) override {}
  void Point(double, double) override {}
  void SetPenMode(tarvik::PenMode) override {}
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvik;
  QCoreApplication app(argc, argv);
  const int port = argc > 1 ? std::atoi(argv[1]) : 0;

  DeviceLayer board(SystemTime(), std::make_unique<NoI2cBus>());
  board.WriteDigital(0x81);
  YtRecorder yt(board);
  XyRecorder xy(board);
  BitRecorder bit(board);
  // B carries a temperature sensor, calibrated in the analysis window.
  RecorderFeed feed(
      board, {yt, xy, bit}, [] { return 51.0; },
      [](std::string_view input) -> std::optional<analysis::Calibration> {
        if (input != "B") return std::nullopt;
        return analysis::Calibration{{0, 0}, {5, 40}, {"Temperatur", "°C"}};
      });
  ClassView view(
      [&](LiveValues& values, RecordingFeed& recording) { feed.Poll(values, recording); });

  const int timeBase = 3;  // "10 Sekunden"
  NullPlotter plot;
  YtReadout readout;
  QTimer sampler;
  sampler.setInterval(TimeBaseInterval(timeBase));
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    if (yt.Sample(timeBase, 2, true, 51.0, plot, readout) == YtRecorder::Tick::RunEnded)
      yt.Start(timeBase, true);
  });
  yt.Start(timeBase, true);
  sampler.start();

  if (!view.Start({"127.0.0.1"}, {port})) return 1;
  std::printf("%s\n", view.Urls().front().c_str());
  std::fflush(stdout);
  return QCoreApplication::exec();
}
