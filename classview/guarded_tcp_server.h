#pragma once
// The listening socket under the HTTP server, with the limits the HTTP server itself
// does not have: a connection that has not finished within a deadline, or that sends
// more than a request's worth, is cut off; beyond a number of open connections new ones
// are closed at once, so a flood of attempts costs bounded memory. A WebSocket upgrade
// is judged here on its request head, before the HTTP server would accept it; once
// admitted, the connection leaves the guard (the live data has its own pace).
#include <QByteArray>
#include <QTcpServer>
#include <functional>
#include <unordered_map>

namespace tarvik {

struct ServerLimits {
  int requestDeadlineMs = 10000;      // a plain connection's whole life
  qint64 maxRequestBytes = 16 << 10;  // all a plain connection may send
  int maxPlainConnections = 256;      // open at once, WebSockets not counted
};

class GuardedTcpServer : public QTcpServer {
 public:
  // `admitUpgrade` gets the complete head of a WebSocket upgrade request; it returns
  // true to let the upgrade go on, or answers on the socket itself and returns false.
  using AdmitUpgrade = std::function<bool(const QByteArray& head, QTcpSocket& socket)>;

  GuardedTcpServer(ServerLimits limits, AdmitUpgrade admitUpgrade, QObject* parent = nullptr);

  int PlainConnections() const { return int(guarded_.size()); }

 protected:
  void incomingConnection(qintptr handle) override;

 private:
  void Guard(QTcpSocket* socket);
  void Inspect(QTcpSocket* socket);
  void Release(QTcpSocket* socket);

  struct Guarded {
    QObject* deadline;  // a child of the socket
    qint64 received = 0;
  };

  ServerLimits limits_;
  AdmitUpgrade admitUpgrade_;
  std::unordered_map<QTcpSocket*, Guarded> guarded_;
};

// Whether a complete request head asks for a WebSocket upgrade.
bool IsWebSocketUpgrade(const QByteArray& head);
// The request target of a head ("GET /x HTTP/1.1" gives "/x").
QByteArray RequestTarget(const QByteArray& head);

}  // namespace tarvik
