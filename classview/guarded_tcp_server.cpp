#include "classview/guarded_tcp_server.h"

#include <unistd.h>

#include <QTcpSocket>
#include <QTimer>

namespace tarvik {

bool IsWebSocketUpgrade(const QByteArray& head) {
  for (const QByteArray& line : head.split('\n')) {
    const int colon = line.indexOf(':');
    if (colon < 0 || line.left(colon).trimmed().toLower() != "upgrade") continue;
    if (line.mid(colon + 1).trimmed().toLower().contains("websocket")) return true;
  }
  return false;
}

QByteArray RequestTarget(const QByteArray& head) {
  const QByteArray line = head.left(head.indexOf('\r'));
  const QList<QByteArray> parts = line.split(' ');
  return parts.size() == 3 ? parts[1] : QByteArray();
}

GuardedTcpServer::GuardedTcpServer(ServerLimits limits, AdmitUpgrade admitUpgrade, QObject* parent)
    : QTcpServer(parent), limits_(limits), admitUpgrade_(std::move(admitUpgrade)) {}

void GuardedTcpServer::incomingConnection(qintptr handle) {
  if (PlainConnections() >= limits_.maxPlainConnections) {
    ::close(int(handle));  // no socket object at all: a flood costs nothing to hold
    return;
  }
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(handle)) {
    delete socket;
    return;
  }
  Guard(socket);
  addPendingConnection(socket);
}

// Connected before the HTTP server connects its own handlers, so Inspect sees every
// byte first.
void GuardedTcpServer::Guard(QTcpSocket* socket) {
  auto* deadline = new QTimer(socket);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, socket, [socket] { socket->abort(); });
  deadline->start(limits_.requestDeadlineMs);
  guarded_[socket] = {deadline};
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Inspect(socket); });
  // The socket's children (the deadline) go with it.
  connect(socket, &QObject::destroyed, this, [this, socket] { guarded_.erase(socket); });
}

void GuardedTcpServer::Release(QTcpSocket* socket) {
  const auto found = guarded_.find(socket);
  if (found == guarded_.end()) return;
  delete found->second.deadline;
  guarded_.erase(found);
}

void GuardedTcpServer::Inspect(QTcpSocket* socket) {
  const auto found = guarded_.find(socket);
  if (found == guarded_.end()) return;
  // What the HTTP server has not read yet is new since the last call; counting it
  // again when it has not is on the safe side.
  found->second.received += socket->bytesAvailable();
  if (found->second.received > limits_.maxRequestBytes) {
    // Emptied so that the HTTP server, next in line for this signal, finds nothing to
    // parse; closed once the signal is through.
    socket->readAll();
    QMetaObject::invokeMethod(socket, &QAbstractSocket::abort, Qt::QueuedConnection);
    return;
  }
  const QByteArray buffered = socket->peek(limits_.maxRequestBytes);
  const qsizetype end = buffered.indexOf("\r\n\r\n");
  if (end < 0) return;
  const QByteArray head = buffered.left(end + 2);
  if (!IsWebSocketUpgrade(head)) return;
  if (admitUpgrade_(head, *socket)) {
    Release(socket);
    return;
  }
  // Refused and answered: the HTTP server must not see the request.
  socket->readAll();
  socket->disconnectFromHost();
}

}  // namespace tarvik
