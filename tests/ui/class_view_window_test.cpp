/*
 * Tests the class view that the main window starts: Ctrl+K or the analysis window's action creates
 * one dialog. The dialog shows a web address and a count of connected devices, and sends WebSocket
 * messages to each device. Quitting the dialog or destroying the window shuts the server down. The
 * fixture limits the offered addresses to loopback, and WaitUntil pumps the Qt event loop so the
 * server and the test's sockets, all in this thread, make progress.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTcpSocket>
#include <QWebSocket>

#include "analysis_window/analysis_window.h"
#include "classview/class_view.h"
#include "classview/class_view_dialog.h"
#include "recorders/yt_recorder_page.h"
#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

// Polls done while processing events in 10 ms slices and gives up with false once more than 5000
// ms have passed; a blocking wait would stall the server living in the same thread.
bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class ClassViewWindowTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->classViewAddresses = [] { return std::vector<std::string>{"127.0.0.1"}; };
  }
  // The window's Ctrl+K, as the key would trigger it.
  void PressCtrlK() {
    // Emits activated on every shortcut bound to Ctrl+K, as a key press would; if none is bound,
    // nothing happens.
    for (QShortcut* shortcut : form->findChildren<QShortcut*>())
      if (shortcut->key() == QKeySequence("Ctrl+K")) emit shortcut->activated();
  }
  QUrl LiveUrl() const {
    return QUrl(
        QString::fromStdString(form->classView->View().Urls().front()).replace("http:", "ws:") +
        "live");
  }
};

TEST_F(ClassViewWindowTest, CtrlKStartsItAndTheDialogShowsAddressDevicesAndQuit) {
  ASSERT_TRUE(form->classView.isNull());
  PressCtrlK();
  ASSERT_FALSE(form->classView.isNull());
  ClassViewDialog& dialog = *form->classView;
  EXPECT_EQ(dialog.windowTitle(), "Klasse zeigen");
  const QString url = dialog.address->text();
  EXPECT_TRUE(url.startsWith("http://127.0.0.1:")) << url.toStdString();
  // Fixes the whole address at 45 characters, the 23 of the template string plus 22.
  EXPECT_EQ(url.size(), QString("http://127.0.0.1:8080//").size() + 22);
  EXPECT_EQ(dialog.devices->text(), "0 Geräte verbunden");
  EXPECT_EQ(dialog.quit->text(), "Beenden");

  QWebSocket device;
  QStringList messages;
  QObject::connect(&device, &QWebSocket::textMessageReceived,
                   [&](const QString& m) { messages << m; });
  device.open(LiveUrl());
  // One device switches the text to the singular "Gerät".
  ASSERT_TRUE(WaitUntil([&] { return dialog.devices->text() == "1 Gerät verbunden"; }));
  ASSERT_TRUE(WaitUntil([&] { return !messages.isEmpty(); }));
  // The first message a new device receives is of type "full".
  EXPECT_TRUE(messages.front().contains("\"type\":\"full\""));

  // A second start only brings the dialog back.
  PressCtrlK();
  // A second Ctrl+K reuses the existing dialog object instead of creating another.
  EXPECT_EQ(form->classView.data(), &dialog);

  dialog.quit->click();
  EXPECT_TRUE(WaitUntil([&] { return form->classView.isNull(); }));
  // Quitting also closes the connections of devices already attached.
  EXPECT_TRUE(WaitUntil([&] { return device.state() == QAbstractSocket::UnconnectedState; }));
}

// The analysis window's "Klasse zeigen …" starts the same class view as the main window.
TEST_F(ClassViewWindowTest, TheAnalysisWindowStartsItToo) {
  experiment::Experiment recorded;
  recorded.runs.push_back(
      {{"TY-Schreiber", "TY-Schreiber", 0, {{"t", "s"}, {0, 1}}, {{{"A", "V"}, {1, 2}}}},
       "TY",
       {}});
  form->ShowRuns(recorded);
  ASSERT_NE(form->analysisWindow, nullptr);
  form->analysisWindow->classView->trigger();
  ASSERT_FALSE(form->classView.isNull());
  EXPECT_EQ(form->classView->windowTitle(), "Klasse zeigen");
}

TEST_F(ClassViewWindowTest, ARecordingReachesTheDevicesLive) {
  form->ShowClassView();
  QWebSocket device;
  QStringList messages;
  QObject::connect(&device, &QWebSocket::textMessageReceived,
                   [&](const QString& m) { messages << m; });
  device.open(LiveUrl());
  ASSERT_TRUE(WaitUntil([&] { return !messages.isEmpty(); }));
  // Starts the recorder and advances the fixture's clock by 20 ms three times, calling the timer
  // handler after each step; Batch then sends what has collected.
  form->ytRecorder->StartStopClick();
  for (int tick = 0; tick < 3; ++tick) {
    clock.ms += 20;
    form->ytRecorder->YTtimerTimer();
  }
  form->classView->View().Batch();
  ASSERT_TRUE(
      WaitUntil([&] { return messages.join("").contains("\"kind\":\"yt\",\"running\":true"); }));
  // The last message's points begin at time 0.000.
  EXPECT_TRUE(messages.back().contains("\"points\":[[0.000,"));
  form->ytRecorder->StartStopClick();
}

TEST_F(ClassViewWindowTest, ClosingTheWindowEndsTheClassView) {
  form->ShowClassView();
  const QUrl url = LiveUrl();
  QWebSocket device;
  device.open(url);
  ASSERT_TRUE(WaitUntil([&] { return device.state() == QAbstractSocket::ConnectedState; }));
  // Destroying the window alone must end the class view.
  form.reset();
  EXPECT_TRUE(WaitUntil([&] { return device.state() == QAbstractSocket::UnconnectedState; }));
  QTcpSocket again;
  again.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
  // The port no longer accepts connections, so the server itself was closed, not only its clients.
  EXPECT_FALSE(again.waitForConnected(1000));
}

}  // namespace
}  // namespace tarvik
