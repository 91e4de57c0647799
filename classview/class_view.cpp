/*
 * Connects the polled values to the class server. A timer calls Batch every kBatchIntervalMs.
 * Batch fills fresh values through the poll callback, folds them into the live state, and
 * publishes the resulting change to the connected devices. The addresses kept by a successful
 * Start build the URLs.
 */
#include "classview/class_view.h"

#include <QNetworkInterface>

#include "classview/access_key.h"
#include "classview/addresses.h"

namespace tarvik {

std::vector<std::string> NetworkAddresses() {
  std::vector<HostAddress> found;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const auto flags = interface.flags();
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      const QHostAddress ip = entry.ip();
      if (ip.protocol() != QAbstractSocket::IPv4Protocol) continue;
      // An address counts as up only when its interface is both up and running; IPv6 entries are
      // skipped.
      found.push_back({ip.toString().toStdString(), ip.isLoopback(),
                       flags.testFlag(QNetworkInterface::IsUp) &&
                           flags.testFlag(QNetworkInterface::IsRunning)});
    }
  }
  return ClassAddresses(found);
}

ClassView::ClassView(Poll poll, QObject* parent)
    : QObject(parent), poll_(std::move(poll)), server_(NewAccessKey()) {
  timer_.setInterval(kBatchIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &ClassView::Batch);
  connect(&server_, &ClassServer::devicesChanged, this, &ClassView::devicesChanged);
}

ClassView::~ClassView() {
  timer_.stop();
  server_.Stop();
}

bool ClassView::Start(const std::vector<std::string>& addresses, const std::vector<int>& ports) {
  Batch();  // the first device gets the picture as it is now
  port_ = server_.Listen(addresses, ports);
  // When no port was free on every address, the timer is not started and the addresses are not
  // kept.
  if (port_ == 0) return false;
  addresses_ = addresses;
  timer_.start();
  return true;
}

std::vector<std::string> ClassView::Urls() const {
  std::vector<std::string> urls;
  for (const std::string& address : addresses_)
    urls.push_back(ClassUrl(address, port_, server_.Key()));
  return urls;
}

void ClassView::Batch() {
  LiveValues values;
  RecordingFeed recording;
  poll_(values, recording);
  server_.Publish(state_.Poll(values, recording), state_);
}

}  // namespace tarvik
