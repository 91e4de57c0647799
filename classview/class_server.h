#pragma once
// The class view on the network: the compiled-in page and the live data over HTTP and
// WebSockets, read-only, on the Qt event loop.
//
// Built on Qt's own QHttpServer with QtWebSockets: maintained with Qt itself, shipped by
// Debian (qt6-httpserver-dev, qt6-websockets-dev), and running on the GUI thread's event
// loop, so the live data needs no locks and no second thread. It has no limits of its
// own on slow or large requests or on the number of connections; GuardedTcpServer adds
// them underneath. Nothing here ever waits: sending is queued in the sockets, and the
// pacing keeps each device's queue bounded.
#include <QAbstractHttpServer>
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "classview/guarded_tcp_server.h"
#include "classview/live_state.h"
#include "classview/pacing.h"

class QWebSocket;

namespace tarvik {

class ClassServer : public QAbstractHttpServer {
  Q_OBJECT

 public:
  ClassServer(std::string key, ServerLimits limits = {}, QObject* parent = nullptr);
  ~ClassServer() override;

  // Listens on every one of `addresses` (IPv4, dotted) on the first of `ports` free on
  // all of them; returns the port, or 0 when none was.
  int Listen(const std::vector<std::string>& addresses, const std::vector<int>& ports);
  // Stops listening and closes every connection.
  void Stop();

  const std::string& Key() const { return key_; }
  // The devices following the live data now.
  int Devices() const { return int(devices_.size()); }
  // Plain HTTP connections open now.
  int PlainConnections() const;

  // One batch: sends each device what `change` brings, as its pacing allows. The state
  // is the one newcomers get their full picture from.
  void Publish(Change change, const LiveState& state);

 signals:
  void devicesChanged(int devices);

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  struct Device {
    std::unique_ptr<QWebSocket> socket;
    Pacing pacing;
  };

  bool AdmitUpgrade(const QByteArray& head, QTcpSocket& socket);
  void TakeDevices();
  void Drop(QWebSocket* socket);

  std::string key_;
  ServerLimits limits_;
  std::vector<GuardedTcpServer*> listeners_;
  std::vector<Device> devices_;
  const LiveState* state_ = nullptr;  // the last published, for newcomers
};

}  // namespace tarvik
