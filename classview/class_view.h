#pragma once
// The class view while it runs: the server, the live state and the batch timer that
// polls the window's values and recordings ten times a second and publishes what
// changed. Created when the teacher starts the class view, destroyed when it ends.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classview/class_server.h"
#include "classview/live_state.h"

namespace tarvik {

inline constexpr int kBatchIntervalMs = 100;

// The machine's IPv4 addresses pupils can reach (see ClassAddresses).
std::vector<std::string> NetworkAddresses();

class ClassView : public QObject {
  Q_OBJECT

 public:
  // Reads the values and the recording to show; called on every batch.
  using Poll = std::function<void(LiveValues& values, RecordingFeed& recording)>;

  ClassView(Poll poll, QObject* parent = nullptr);
  ~ClassView() override;

  // Listens on `addresses` on the first free of `ports`; false when none was free.
  bool Start(const std::vector<std::string>& addresses, const std::vector<int>& ports);
  // The address of the page with its key, one per listening address.
  std::vector<std::string> Urls() const;
  int Port() const { return port_; }
  int Devices() const { return server_.Devices(); }
  ClassServer& Server() { return server_; }

  // One batch now; the timer calls it.
  void Batch();

 signals:
  void devicesChanged(int devices);

 private:
  Poll poll_;
  LiveState state_;  // before the server, which refers to it
  ClassServer server_;
  QTimer timer_;
  std::vector<std::string> addresses_;
  int port_ = 0;
};

}  // namespace tarvik
