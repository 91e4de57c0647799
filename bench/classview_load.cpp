// The class view under load, on loopback only: a Y-t recording at its fastest time base
// (a sample every 20 ms, on the simulation) runs first alone, then with N WebSocket
// devices following it. Reports the recorder tick's median and worst, the GUI thread's
// CPU (recorder, batches and server) and, with devices, the sample-to-device latency.
//   classview_load [devices=60] [seconds=60]
// The devices live on a second thread with their own event loop, so that they do not
// take their time from the thread they measure.
#include <time.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "classview/class_view.h"
#include "classview/recorder_feed.h"
#include "device/device_layer.h"
#include "device/i2c_bus.h"
#include "recorders/time_bases.h"

namespace tarvik {
namespace {

using SteadyClock = std::chrono::steady_clock;

double Ms(SteadyClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct NullPlotter : Plotter {
  void SetInk(Ink) override {}
  void Line(double, double, double, double) override {}
  void Trace(std::span<const PlotPoint>) override {}
  void Point(double, double) override {}
  void SetPenMode(PenMode) override {}
};

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[size_t(q * double(values.size() - 1))];
}

// The first sample of the current run, in steady-clock nanoseconds: a point's time in
// its run is measured from there.
std::atomic<int64_t> runStart{0};

// N devices on their own thread, timing each point they receive.
class Devices : public QObject {
 public:
  Devices(QUrl url, int count) : url_(std::move(url)), count_(count) {}
  void Open() {
    for (int i = 0; i < count_; ++i) {
      auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
      connect(socket, &QWebSocket::textMessageReceived, this,
              [this](const QString& message) { Take(message); });
      socket->open(url_);
    }
  }
  std::vector<double> latencies;  // read after the thread has ended

 private:
  // Every point of an update, measured from when it was sampled; full pictures carry
  // old points and are left out.
  void Take(const QString& message) {
    if (!message.startsWith("{\"type\":\"update\"")) return;
    const int64_t now = SteadyClock::now().time_since_epoch().count();
    const int64_t start = runStart.load();
    for (qsizetype at = message.indexOf("\"points\":[") + 10;
         (at = message.indexOf('[', at + 1)) > 0;) {
      const double seconds = message.mid(at + 1, message.indexOf(',', at) - at - 1).toDouble();
      latencies.push_back(double(now - start - int64_t(seconds * 1e9)) / 1e6);
    }
  }

  QUrl url_;
  int count_;
};

struct Run {
  std::vector<double> ticks;  // ms per sample
  double cpu = 0;             // GUI thread CPU seconds
  double seconds = 0;
};

// The recording for `seconds`, sampled as the page's timer would.
Run Record(YtRecorder& recorder, int seconds) {
  Run run;
  NullPlotter plot;
  YtReadout readout;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  const int timeBase = 0;  // " 1 Sekunde": 50 samples, 20 ms apart
  timer.setInterval(TimeBaseInterval(timeBase));
  auto startRun = [&] { recorder.Start(timeBase, true); };
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const auto begin = SteadyClock::now();
    const auto tick = recorder.Sample(timeBase, 2, true, 51.0, plot, readout);
    run.ticks.push_back(Ms(SteadyClock::now() - begin));
    if (recorder.Count() == 1) runStart = begin.time_since_epoch().count();
    if (tick == YtRecorder::Tick::RunEnded) startRun();
  });
  startRun();
  const double cpu = ThreadCpuSeconds();
  const auto begin = SteadyClock::now();
  timer.start();
  QTimer::singleShot(seconds * 1000, [] { QCoreApplication::exit(); });
  QCoreApplication::exec();
  timer.stop();
  recorder.Stop();
  run.cpu = ThreadCpuSeconds() - cpu;
  run.seconds = Ms(SteadyClock::now() - begin) / 1000;
  return run;
}

void Report(const char* what, const Run& run) {
  std::printf(
      "%-14s ticks %zu  tick median %.3f ms  worst %.3f ms  GUI thread CPU %.1f %% of a core\n",
      what, run.ticks.size(), Quantile(run.ticks, 0.5),
      *std::max_element(run.ticks.begin(), run.ticks.end()), 100 * run.cpu / run.seconds);
}

}  // namespace
}  // namespace tarvik

int main(int argc, char** argv) {
  using namespace tarvik;
  QCoreApplication app(argc, argv);
  const int deviceCount = argc > 1 ? std::atoi(argv[1]) : 60;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;

  DeviceLayer board(SystemTime(), std::make_unique<NoI2cBus>());
  YtRecorder yt(board);
  XyRecorder xy(board);
  BitRecorder bit(board);
  RecorderFeed feed(board, {yt, xy, bit}, [] { return 51.0; });
  ClassView view(
      [&](LiveValues& values, RecordingFeed& recording) { feed.Poll(values, recording); });
  if (!view.Start({"127.0.0.1"}, {0})) return 1;

  Report("no devices", Record(yt, seconds));

  QThread thread;
  Devices devices(
      QUrl(QString::fromStdString(view.Urls().front()).replace("http:", "ws:") + "live"),
      deviceCount);
  devices.moveToThread(&thread);
  thread.start();
  QMetaObject::invokeMethod(&devices, [&] { devices.Open(); });
  // Until all are in, or a slow machine has had 20 s for it.
  QTimer waiting;
  waiting.start(50);
  const auto deadline = SteadyClock::now() + std::chrono::seconds(20);
  QObject::connect(&waiting, &QTimer::timeout, [&] {
    if (view.Devices() == deviceCount || SteadyClock::now() > deadline) QCoreApplication::exit();
  });
  QCoreApplication::exec();
  waiting.stop();
  std::printf("devices connected: %d of %d\n", view.Devices(), deviceCount);
  const Run loaded = Record(yt, seconds);
  thread.quit();
  thread.wait();
  char label[32];
  std::snprintf(label, sizeof label, "%d devices", deviceCount);
  Report(label, loaded);
  std::printf("sample-to-device latency: points %zu  median %.1f ms  p95 %.1f ms  worst %.1f ms\n",
              devices.latencies.size(), Quantile(devices.latencies, 0.5),
              Quantile(devices.latencies, 0.95), Quantile(devices.latencies, 1.0));
  return 0;
}
