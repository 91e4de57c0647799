#include "classview/class_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QWebSocket>

#include "classview/page_files.h"
#include "classview/request.h"

namespace tarvik {
namespace {

// Devices send nothing but control frames; anything larger than this is not ours.
constexpr quint64 kMaxIncomingBytes = 1024;

QByteArray Bytes(const std::string& text) {
  return QByteArray::fromStdString(text);
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 503:
      return "Service Unavailable";
    default:
      return "Not Found";
  }
}

// The whole answer as bytes, for the refusals written straight to a socket.
QByteArray RawAnswer(Answer answer) {
  const int status = StatusOf(answer);
  const std::string_view body = BodyOf(answer);
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + Reason(status) + "\r\n";
  for (const auto& [name, value] : HeadersOf(answer))
    out += Bytes(name) + ": " + Bytes(value) + "\r\n";
  out += "Content-Length: " + QByteArray::number(qsizetype(body.size())) +
         "\r\nConnection: close\r\n\r\n";
  out.append(body.data(), qsizetype(body.size()));
  return out;
}

}  // namespace

ClassServer::ClassServer(std::string key, ServerLimits limits, QObject* parent)
    : QAbstractHttpServer(parent), key_(std::move(key)), limits_(limits) {
  connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &ClassServer::TakeDevices);
}

ClassServer::~ClassServer() {
  Stop();
}

int ClassServer::Listen(const std::vector<std::string>& addresses, const std::vector<int>& ports) {
  for (int port : ports) {
    std::vector<GuardedTcpServer*> listening;
    for (const std::string& address : addresses) {
      auto* listener = new GuardedTcpServer(
          limits_,
          [this](const QByteArray& head, QTcpSocket& socket) { return AdmitUpgrade(head, socket); },
          this);
      listener->setListenBacklogSize(limits_.maxPlainConnections);
      if (!listener->listen(QHostAddress(QString::fromStdString(address)), quint16(port))) {
        delete listener;
        break;
      }
      listening.push_back(listener);
    }
    if (listening.size() == addresses.size() && !addresses.empty()) {
      for (GuardedTcpServer* listener : listening) bind(listener);
      listeners_ = listening;
      return listening.front()->serverPort();  // the port chosen, where 0 asked for any
    }
    for (GuardedTcpServer* listener : listening) delete listener;
  }
  return 0;
}

void ClassServer::Stop() {
  for (GuardedTcpServer* listener : listeners_) {
    listener->close();
    // Open plain connections are the listener's children and close with it.
    delete listener;
  }
  listeners_.clear();
  // Taken out first: closing a socket reports its end, which looks for it in the list.
  std::vector<Device> closing = std::move(devices_);
  devices_.clear();
  for (Device& device : closing) device.socket->abort();
  if (!closing.empty()) emit devicesChanged(0);
}

int ClassServer::PlainConnections() const {
  int open = 0;
  for (const GuardedTcpServer* listener : listeners_) open += listener->PlainConnections();
  return open;
}

bool ClassServer::AdmitUpgrade(const QByteArray& head, QTcpSocket& socket) {
  const Answer answer = Decide(RequestTarget(head).toStdString(), key_, Devices());
  if (answer == Answer::kLive) return true;
  socket.write(RawAnswer(answer));
  return false;
}

bool ClassServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  const QByteArray target = request.url().path(QUrl::FullyEncoded).toUtf8();
  Answer answer = Decide(target.toStdString(), key_, Devices());
  // Only GET reads; the live data comes only through an upgrade, judged before.
  if (request.method() != QHttpServerRequest::Method::Get && answer != Answer::kForbidden)
    answer = Answer::kNotFound;
  // An upgrade the guard admitted: taking it without an answer is what lets the HTTP
  // server hand the socket to its WebSocket server. The live address is nothing else.
  if (answer == Answer::kLive) {
    if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) return true;
    answer = Answer::kNotFound;
  }
  const std::string_view body = BodyOf(answer);
  QHttpServerResponder responder = makeResponder(request, socket);
  responder.writeStatusLine(QHttpServerResponder::StatusCode(StatusOf(answer)));
  for (const auto& [name, value] : HeadersOf(answer))
    responder.writeHeader(Bytes(name), Bytes(value));
  responder.writeHeader("Content-Length", QByteArray::number(qsizetype(body.size())));
  responder.writeBody(body.data(), qint64(body.size()));
  return true;
}

// Reached only for an upgrade while the HTTP server has no WebSocket support.
void ClassServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
  socket->abort();
}

void ClassServer::TakeDevices() {
  while (hasPendingWebSocketConnections()) {
    std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
    // Two upgrades admitted at once may both have counted the last free place.
    if (Devices() >= kMaxDevices) {
      socket->abort();
      continue;
    }
    socket->setMaxAllowedIncomingFrameSize(kMaxIncomingBytes);
    socket->setMaxAllowedIncomingMessageSize(kMaxIncomingBytes);
    QWebSocket* raw = socket.get();
    // Queued: a socket may end while it is being written to in Publish.
    connect(
        raw, &QWebSocket::disconnected, this, [this, raw] { Drop(raw); }, Qt::QueuedConnection);
    if (state_) raw->sendTextMessage(QString::fromStdString(state_->FullMessage()));
    devices_.push_back({std::move(socket), {}});
    emit devicesChanged(Devices());
  }
}

// The socket is deleted later: it may still be emitting.
void ClassServer::Drop(QWebSocket* socket) {
  for (auto it = devices_.begin(); it != devices_.end(); ++it) {
    if (it->socket.get() != socket) continue;
    it->socket.release()->deleteLater();
    devices_.erase(it);
    emit devicesChanged(Devices());
    return;
  }
}

void ClassServer::Publish(Change change, const LiveState& state) {
  state_ = &state;
  QString update;
  QString full;
  std::vector<QWebSocket*> dropped;
  for (Device& device : devices_) {
    switch (device.pacing.Next(size_t(device.socket->bytesToWrite()), change == Change::kUpdate,
                               change == Change::kNewView)) {
      case Send::kUpdate:
        if (update.isEmpty()) update = QString::fromStdString(state.UpdateMessage());
        device.socket->sendTextMessage(update);
        break;
      case Send::kFull:
        if (full.isEmpty()) full = QString::fromStdString(state.FullMessage());
        device.socket->sendTextMessage(full);
        break;
      case Send::kDrop:
        dropped.push_back(device.socket.get());
        break;
      case Send::kNothing:
        break;
    }
  }
  for (QWebSocket* socket : dropped) socket->abort();
}

}  // namespace tarvik
