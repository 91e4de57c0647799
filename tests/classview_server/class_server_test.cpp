/*
 * Tests ClassServer over real loopback sockets, using hand-built HTTP requests, WebSocket devices
 * that keep every message, and floods, stalls and bad frames. The fixture feeds a LiveState from
 * points it keeps itself and hands each Poll result, with the state, to Publish, which the server
 * passes on to its devices. Every wait pumps the Qt event loop, since the server's sockets are
 * only served while the test's own thread processes events.
 */
#include "classview/class_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QWebSocket>
#include <functional>
#include <memory>

#include "classview/access_key.h"
#include "classview/pacing.h"
#include "classview/request.h"

namespace tarvik {
namespace {

// Runs the event loop until `done` or a generous bound; the bound only ends a broken
// test, it measures nothing.
bool WaitUntil(const std::function<bool()>& done, int boundMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  // Checks done, then lets queued socket events run for up to 10 ms. The bound is checked before
  // each round, so a condition that never holds returns false after about boundMs.
  while (!done()) {
    if (clock.elapsed() > boundMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

struct Reply {
  int status = 0;
  // Parse lowers each name, so a lookup does not depend on the server's spelling.
  std::map<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;
};

class ClassServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, and Listen returns the one it got.
    port = server->Listen({"127.0.0.1"}, {0});
    ASSERT_GT(port, 0);
    feed.kind = ChartKind::kYt;
    feed.running = true;
    feed.run = 1;
    // Hands out the points from index first onward, the way LiveState asks for the ones it has not
    // seen.
    feed.pointsFrom = [this](size_t first, std::vector<RecordedPoint>& out) {
      out.insert(out.end(), points.begin() + long(first), points.end());
    };
    // The first Publish gives the LiveState its new view, so a device that connects gets the full
    // picture at once.
    Publish();
  }

  void Publish() {
    // count must follow points before every Poll, because LiveState only sees new points through a
    // larger count.
    feed.count = points.size();
    server->Publish(state.Poll(values, feed), state);
  }

  std::unique_ptr<QTcpSocket> Connect() {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, quint16(port));
    EXPECT_TRUE(socket->waitForConnected(5000));
    return socket;
  }

  // A whole request on a fresh connection, and the reply up to its length.
  Reply Get(const QByteArray& target, const QByteArray& extraHeaders = "") {
    auto socket = Connect();
    // Each request uses a fresh connection; the blank line after the headers ends the head.
    socket->write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n");
    QByteArray data;
    Reply reply;
    // Until the head's blank line arrives, the wait ends only if the server closes. Once it is
    // there, the body is complete at content-length bytes. A reply without that header counts as
    // complete at once, because the empty value reads as 0.
    WaitUntil([&] {
      data += socket->readAll();
      const qsizetype end = data.indexOf("\r\n\r\n");
      if (end < 0) return socket->state() != QAbstractSocket::ConnectedState;
      reply = Parse(data.left(end));
      reply.body = data.mid(end + 4);
      return reply.body.size() >= reply.headers["content-length"].toLongLong();
    });
    return reply;
  }

  static Reply Parse(const QByteArray& head) {
    Reply reply;
    const QList<QByteArray> lines = head.split('\n');
    // The status is the second word of the status line; a missing word gives 0.
    reply.status = lines[0].split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      // Splitting on '\n' leaves a '\r' at the end of each line, which trimmed removes.
      reply.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    return reply;
  }

  QUrl LiveUrl(const std::string& key) const {
    return QUrl(QString("ws://127.0.0.1:%1/%2/live").arg(port).arg(QString::fromStdString(key)));
  }

  // A WebSocket device that keeps every message it gets.
  struct Device {
    std::unique_ptr<QWebSocket> socket = std::make_unique<QWebSocket>();
    // messages is shared, so the handler that appends to it keeps the list alive by itself.
    std::shared_ptr<QStringList> messages = std::make_shared<QStringList>();
    bool closed = false;
  };
  std::unique_ptr<Device> Follow(const std::string& key) {
    auto device = std::make_unique<Device>();
    auto messages = device->messages;
    QObject::connect(device->socket.get(), &QWebSocket::textMessageReceived,
                     [messages](const QString& m) { messages->append(m); });
    Device* raw = device.get();
    QObject::connect(device->socket.get(), &QWebSocket::disconnected,
                     [raw] { raw->closed = true; });
    device->socket->open(LiveUrl(key));
    return device;
  }

  static bool Open(const Device& d) { return d.socket->state() == QAbstractSocket::ConnectedState; }

  std::string key = NewAccessKey();
  ServerLimits limits{300, 16 << 10, 100};
  std::unique_ptr<ClassServer> server = std::make_unique<ClassServer>(key, limits);
  int port = 0;
  LiveState state;
  LiveValues values;
  RecordingFeed feed;
  // Starting with one point, the first full picture contains [0.000,1.000,2.000].
  std::vector<RecordedPoint> points{{0, 1, 2}};
};

TEST_F(ClassServerTest, ServesThePageScriptAndStyleWithTheKey) {
  const std::string base = "/" + key + "/";
  const struct {
    std::string target;
    QByteArray type;
    QByteArray contains;
  } cases[] = {{base, "text/html", "classview.js"},
               {base + "classview.js", "text/javascript", "WebSocket"},
               {base + "classview.css", "text/css", "canvas"}};
  for (const auto& c : cases) {
    const Reply reply = Get(QByteArray::fromStdString(c.target));
    EXPECT_EQ(reply.status, 200) << c.target;
    EXPECT_TRUE(reply.headers.at("content-type").startsWith(c.type)) << c.target;
    EXPECT_TRUE(reply.body.contains(c.contains)) << c.target;
    EXPECT_EQ(reply.headers.at("x-content-type-options"), "nosniff");
    EXPECT_EQ(reply.headers.at("cache-control"), "no-store");
    EXPECT_EQ(reply.headers.at("referrer-policy"), "no-referrer");
    EXPECT_TRUE(reply.headers.at("content-security-policy").startsWith("default-src 'none'"));
  }
}

TEST_F(ClassServerTest, WithoutTheKeyEverythingIs403AndNothingElse) {
  QByteArray wrongKey = QByteArray::fromStdString(key);
  wrongKey[21] = wrongKey[21] == 'A' ? 'B' : 'A';  // one character off
  // Every target without the right key gets 403 and an empty body: the bare root, a known file
  // name, the live path, an unknown path and the key one character off. Only an unknown name under
  // the right key is 404.
  const QByteArray targets[] = {"/",
                                "/classview.js",
                                "/live",
                                "/x/",
                                "/index.html",
                                "/" + wrongKey + "/",
                                "/" + wrongKey + "/live"};
  for (const QByteArray& target : targets) {
    const Reply reply = Get(target);
    EXPECT_EQ(reply.status, 403) << target.toStdString();
    EXPECT_TRUE(reply.body.isEmpty()) << target.toStdString();
  }
  EXPECT_EQ(Get(QByteArray::fromStdString("/" + key + "/nothing")).status, 404);
}

TEST_F(ClassServerTest, AWebSocketWithoutTheKeyIsRefusedBeforeTheUpgrade) {
  // A handshake with a wrong key is answered 403 in place of 101, so no WebSocket forms and
  // nothing is counted.
  const Reply reply =
      Get("/wrong/live",
          "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n");
  EXPECT_EQ(reply.status, 403);
  auto device = Follow("wrong");
  EXPECT_TRUE(
      WaitUntil([&] { return device->socket->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(device->messages->isEmpty());
  EXPECT_EQ(server->Devices(), 0);
}

TEST_F(ClassServerTest, ADeviceGetsTheWholePictureThenOnlyWhatChanged) {
  auto device = Follow(key);
  ASSERT_TRUE(WaitUntil([&] { return device->messages->size() == 1; }));
  EXPECT_TRUE(device->messages->at(0).startsWith("{\"type\":\"full\""));
  EXPECT_TRUE(device->messages->at(0).contains("[0.000,1.000,2.000]"));
  EXPECT_EQ(server->Devices(), 1);
  Publish();  // nothing changed: nothing sent
  points.push_back({0.5, 3, 4});
  Publish();
  ASSERT_TRUE(WaitUntil([&] { return device->messages->size() == 2; }));
  EXPECT_TRUE(device->messages->at(1).startsWith("{\"type\":\"update\""));
  EXPECT_TRUE(device->messages->at(1).contains("\"points\":[[0.500,3.000,4.000]]"));
  device->socket->close();
  EXPECT_TRUE(WaitUntil([&] { return server->Devices() == 0; }));
}

TEST_F(ClassServerTest, TheSixtyFirstDeviceIsToldTheClassIsFull) {
  std::vector<std::unique_ptr<Device>> class_;
  // kMaxDevices devices fill the class, and the larger bound allows for that many handshakes.
  for (int i = 0; i < kMaxDevices; ++i) class_.push_back(Follow(key));
  ASSERT_TRUE(WaitUntil([&] { return server->Devices() == kMaxDevices; }, 20000));
  const Reply page = Get(QByteArray::fromStdString("/" + key + "/"));
  EXPECT_EQ(page.status, 503);
  EXPECT_TRUE(page.body.contains("Die Klasse ist voll"));
  // A device beyond the limit is closed and never counted.
  auto extra = Follow(key);
  EXPECT_TRUE(
      WaitUntil([&] { return extra->socket->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(server->Devices(), kMaxDevices);
  // One leaves: the next one gets in.
  class_.front()->socket->close();
  ASSERT_TRUE(WaitUntil([&] { return server->Devices() == kMaxDevices - 1; }));
  EXPECT_EQ(Get(QByteArray::fromStdString("/" + key + "/")).status, 200);
}

TEST_F(ClassServerTest, SlowHeadersAndHugeRequestsAreCutOff) {
  auto slow = Connect();
  // The head never reaches its blank line.
  slow->write("GET /" + QByteArray::fromStdString(key) + "/ HTTP/1.1\r\nHost: 1");
  auto huge = Connect();
  // A header line of 20000 bytes that never ends.
  huge->write("GET /" + QByteArray::fromStdString(key) +
              "/ HTTP/1.1\r\nX: " + QByteArray(20000, 'x'));
  auto device = Follow(key);
  EXPECT_TRUE(WaitUntil([&] { return huge->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(WaitUntil([&] { return slow->state() == QAbstractSocket::UnconnectedState; }));
  // The slow connection is closed without a single byte of reply.
  EXPECT_EQ(slow->bytesAvailable(), 0);
  // The device that behaves goes on getting the data.
  ASSERT_TRUE(WaitUntil([&] { return Open(*device) && !device->messages->isEmpty(); }));
  points.push_back({1, 1, 1});
  Publish();
  EXPECT_TRUE(WaitUntil([&] { return device->messages->size() == 2; }));
}

TEST_F(ClassServerTest, AnInvalidFrameClosesOnlyThatDevice) {
  auto good = Follow(key);
  auto bad = Connect();
  bad->write("GET /" + QByteArray::fromStdString(key) +
             "/live HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
             "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
  QByteArray handshake;
  ASSERT_TRUE(WaitUntil([&] {
    handshake += bad->readAll();
    return handshake.contains("\r\n\r\n");
  }));
  EXPECT_TRUE(handshake.startsWith("HTTP/1.1 101")) << handshake.toStdString();
  // The raw socket counts as a device once the server has answered 101.
  ASSERT_TRUE(WaitUntil([&] { return server->Devices() == 2; }));
  // An unmasked frame with a reserved opcode: two protocol errors at once.
  bad->write(QByteArray("\x83\x05hello", 7));
  EXPECT_TRUE(WaitUntil([&] { return bad->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(WaitUntil([&] { return server->Devices() == 1; }));
  EXPECT_TRUE(Open(*good));
  points.push_back({2, 2, 2});
  Publish();
  EXPECT_TRUE(WaitUntil([&] { return good->messages->size() == 2; }));
}

TEST_F(ClassServerTest, ADeviceThatStopsReadingIsDroppedWhileTheOthersGoOn) {
  // 5000 points make a full picture of about 100 KB, far more than a stalled reader takes in one
  // batch.
  points.assign(5000, {1.25, 2.5, 3.75});  // a full picture of about 100 KB
  auto good = Follow(key);
  auto stalled = Connect();
  stalled->write(
      "GET /" + QByteArray::fromStdString(key) +
      "/live HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
  ASSERT_TRUE(WaitUntil([&] { return server->Devices() == 2 && !good->messages->isEmpty(); }));
  // From here on Qt holds at most 1024 bytes for this socket and stops reading beyond that, so the
  // bytes the server has not yet sent it keep growing.
  stalled->setReadBufferSize(1024);  // from now on it takes almost nothing
  int batches = 0;
  for (; batches < 500 && server->Devices() == 2; ++batches) {
    ++feed.run;  // a new recording each time: everyone gets the whole picture
    Publish();
    const int before = int(good->messages->size());
    // Each batch waits for the good device's message, which also gives the server time to notice
    // the stalled device's backlog.
    ASSERT_TRUE(WaitUntil([&] { return good->messages->size() > before; })) << batches;
  }
  EXPECT_EQ(server->Devices(), 1) << "still following after " << batches << " batches";
  EXPECT_GT(batches, kMaxBehindBatches);  // it was given its time first
  // Reading again, it finds the connection closed.
  stalled->setReadBufferSize(0);
  EXPECT_TRUE(WaitUntil([&] {
    stalled->readAll();
    return stalled->state() == QAbstractSocket::UnconnectedState;
  }));
  EXPECT_TRUE(Open(*good));
}

TEST_F(ClassServerTest, AFloodOfConnectionsStaysBounded) {
  // In waves the size of the listen queue, so that the kernel, not the server, never
  // has to turn one away.
  std::vector<std::unique_ptr<QTcpSocket>> flood;
  int mostOpen = 0;
  // Six waves of 50 make 300 connections, and each wave waits up to 200 ms for the count to reach
  // the cap.
  for (int wave = 0; wave < 6; ++wave) {
    for (int i = 0; i < 50; ++i) {
      flood.push_back(std::make_unique<QTcpSocket>());
      flood.back()->connectToHost(QHostAddress::LocalHost, quint16(port));
    }
    WaitUntil(
        [&] {
          mostOpen = std::max(mostOpen, server->PlainConnections());
          return server->PlainConnections() >= limits.maxPlainConnections;
        },
        200);
  }
  // The count reaches the cap but never goes past it.
  EXPECT_EQ(mostOpen, limits.maxPlainConnections);
  // Those beyond the cap were closed at once; after their deadline all are gone.
  EXPECT_TRUE(WaitUntil([&] {
    int closed = 0;
    for (auto& s : flood) closed += s->state() == QAbstractSocket::UnconnectedState;
    return closed == int(flood.size());
  }));
  // Once every socket is closed none is counted, and the request that follows is served.
  EXPECT_EQ(server->PlainConnections(), 0);
  flood.clear();
  EXPECT_EQ(Get(QByteArray::fromStdString("/" + key + "/")).status, 200);
}

TEST_F(ClassServerTest, StopClosesEveryConnection) {
  auto device = Follow(key);
  auto idle = Connect();
  ASSERT_TRUE(WaitUntil([&] { return server->Devices() == 1; }));
  server->Stop();
  // Stop clears the device count at once, before the sockets have seen the close.
  EXPECT_EQ(server->Devices(), 0);
  EXPECT_TRUE(WaitUntil([&] {
    return device->socket->state() == QAbstractSocket::UnconnectedState &&
           idle->state() == QAbstractSocket::UnconnectedState;
  }));
  QTcpSocket again;
  again.connectToHost(QHostAddress::LocalHost, quint16(port));
  // The listening socket is closed too, so a new connection fails.
  EXPECT_FALSE(again.waitForConnected(1000));
}

}  // namespace
}  // namespace tarvik
