#include "tools/board_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace tarvik::tools {
namespace {

constexpr uint8_t kIdentify = 13;
constexpr uint8_t kIdentifyOlder = 1;
constexpr int kNoAnswer = -1;
// How long a write command waits for its data byte; the host sends both back to back.
constexpr int kDataByteWaitMs = 200;

// What a kind of board answers. Analog commands: up to two bytes each, 0 = unused.
struct Profile {
  int identity;       // answer to 13
  int olderIdentity;  // answer to 1 unless set otherwise
  std::array<uint8_t, 2> analogA;
  std::array<uint8_t, 2> analogB;
  int fixedDigital;  // digital inputs hard-wired to this value
  bool servesAnalogOut;
};

constexpr Profile kFirmware{3, kNoAnswer, {60, 48}, {58, 49}, kNoAnswer, true};
constexpr Profile kListing{2, kNoAnswer, {60, 0}, {58, 0}, kNoAnswer, false};

struct KindProfile {
  BoardKind kind;
  Profile profile;
};
// The Pi Pico and the boards that fall silent answer like these while they answer at
// all; the junk and the scripted boards have no profile.
constexpr KindProfile kProfiles[] = {
    {BoardKind::kArduinoFirmware, kFirmware},
    {BoardKind::kArduinoListing, kListing},
    {BoardKind::kDigiSpark, {2, kNoAnswer, {60, 0}, {58, 0}, 129, false}},
    {BoardKind::kQuelor, {kNoAnswer, 10, {48, 0}, {49, 0}, kNoAnswer, true}},
    {BoardKind::kNorvex, {kNoAnswer, 205, {60, 0}, {58, 0}, kNoAnswer, true}},
    {BoardKind::kCControl, {kNoAnswer, 20, {60, 0}, {58, 0}, kNoAnswer, true}},
    {BoardKind::kPiPico, kListing},
    {BoardKind::kFallsSilent, kFirmware},
    {BoardKind::kEveryOther, kFirmware},
    {BoardKind::kWakesLate, kFirmware},
};

const Profile& ProfileOf(BoardKind kind) {
  for (const KindProfile& entry : kProfiles)
    if (entry.kind == kind) return entry.profile;
  return kFirmware;
}

struct KindName {
  std::string_view name;
  BoardKind kind;
};
constexpr KindName kKindNames[] = {
    {"arduino", BoardKind::kArduinoFirmware},
    {"listing", BoardKind::kArduinoListing},
    {"digispark", BoardKind::kDigiSpark},
    {"quelor", BoardKind::kQuelor},
    {"norvex", BoardKind::kNorvex},
    {"ccontrol", BoardKind::kCControl},
    {"pico", BoardKind::kPiPico},
    {"silent", BoardKind::kFallsSilent},
    {"everyother", BoardKind::kEveryOther},
    {"late", BoardKind::kWakesLate},
    {"junk", BoardKind::kJunk},
};

constexpr uint8_t kJunk[] = {0xFF, 0x00, 0x81, 0x07, 0xC8, 0x3C, 0x0D, 0x02, 0xFE, 0x5A};

bool Contains(const std::array<uint8_t, 2>& commands, uint8_t command) {
  return command != 0 && (commands[0] == command || commands[1] == command);
}

}  // namespace

std::optional<BoardKind> BoardKindFromName(std::string_view name) {
  for (const KindName& entry : kKindNames)
    if (entry.name == name) return entry.kind;
  return std::nullopt;
}

std::vector<std::string_view> BoardKindNames() {
  std::vector<std::string_view> names;
  for (const KindName& entry : kKindNames) names.push_back(entry.name);
  return names;
}

std::span<const uint8_t> BoardPeer::JunkSequence() {
  return kJunk;
}

BoardPeer::BoardPeer(BoardKind kind, int count) : BoardPeer(kind, count, nullptr) {}

BoardPeer::BoardPeer(Responder responder)
    : BoardPeer(BoardKind::kScripted, 0, std::move(responder)) {}

BoardPeer::BoardPeer(BoardKind kind, int count, Responder responder)
    : kind_(kind), count_(count), responder_(std::move(responder)) {
  olderAnswer_ = static_cast<uint8_t>(ProfileOf(kind).olderIdentity);
  int slave = -1;
  char path[128] = {};
  if (openpty(&master_, &slave, path, nullptr, nullptr) != 0)
    throw std::runtime_error("no pseudo-terminal");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  // Raw until the host sets its own line parameters, so nothing is echoed back.
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  name_ = std::string(path).substr(std::string_view("/dev/").size());
  // The board needs to know when the host opens the port (the Pi Pico answers only
  // after a reopen); watching starts after the peer's own slave descriptor is gone.
  close(slave);
  openWatch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  inotify_add_watch(openWatch_, path, IN_OPEN);
  wake_ = eventfd(0, EFD_CLOEXEC);
  thread_ = std::thread([this] { Serve(); });
}

BoardPeer::~BoardPeer() {
  Unplug();
  close(openWatch_);
  close(wake_);
}

void BoardPeer::SetInputA(uint8_t value) {
  std::lock_guard lock(mutex_);
  inputA_ = value;
}

void BoardPeer::SetInputB(uint8_t value) {
  std::lock_guard lock(mutex_);
  inputB_ = value;
}

void BoardPeer::SetDigitalInputs(uint8_t pins) {
  std::lock_guard lock(mutex_);
  digitalInputs_ = pins;
}

void BoardPeer::SetOlderInterfaceAnswer(uint8_t answer) {
  std::lock_guard lock(mutex_);
  olderAnswer_ = answer;
}

std::vector<uint8_t> BoardPeer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<OutputWrite> BoardPeer::Writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

int BoardPeer::AnswersSent() const {
  std::lock_guard lock(mutex_);
  return answers_;
}

int BoardPeer::Opens() const {
  std::lock_guard lock(mutex_);
  return opens_;
}

bool BoardPeer::IsOpenByHost() const {
  if (master_ < 0) return false;
  pollfd probe{master_, POLLIN, 0};
  return poll(&probe, 1, 0) == 0 || (probe.revents & POLLHUP) == 0;
}

bool BoardPeer::WaitForReceived(size_t count, std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return received_.size() >= count; }, timeout);
}

bool BoardPeer::WaitForAnswers(int count, std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return answers_ >= count; }, timeout);
}

bool BoardPeer::WaitForWrites(size_t count, std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return writes_.size() >= count; }, timeout);
}

void BoardPeer::WaitUntilIdle() const {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, kWaitLimit, [&] { return !serving_ || (idle_ && !HostHasActed()); });
}

// Whether the host opened the port or wrote bytes that the serving thread has not taken
// yet. Asked with the mutex held: the serving thread cannot take them meanwhile, because
// it leaves its idle state under the same mutex before it reads.
bool BoardPeer::HostHasActed() const {
  pollfd events[] = {{openWatch_, POLLIN, 0}, {master_, POLLIN, 0}};
  poll(events, 2, 0);
  return (events[0].revents & POLLIN) || (events[1].revents & POLLIN);
}

bool BoardPeer::WaitUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, done);
}

void BoardPeer::Unplug() {
  Stop();
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void BoardPeer::Stop() {
  if (!thread_.joinable()) return;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t ignored = write(wake_, &one, sizeof one);
  thread_.join();
}

// ---- the board side, on the serving thread ---------------------------------------

void BoardPeer::Serve() {
  while (const std::optional<uint8_t> command = NextByte(-1)) Answer(*command);
  std::lock_guard lock(mutex_);
  serving_ = false;
  changed_.notify_all();
}

void BoardPeer::Answer(uint8_t command) {
  if (!Answering()) return;
  if (kind_ == BoardKind::kScripted) {
    for (uint8_t byte : responder_(command)) Send(byte);
    return;
  }
  if (kind_ == BoardKind::kJunk) {
    Send(kJunk[junkIndex_++ % std::size(kJunk)]);
    return;
  }
  const Profile& board = ProfileOf(kind_);
  std::unique_lock lock(mutex_);
  int answer = kNoAnswer;
  if (command == kIdentify)
    answer = board.identity;
  else if (command == kIdentifyOlder && board.olderIdentity != kNoAnswer)
    answer = olderAnswer_;
  else if (command == kDin)
    answer = board.fixedDigital != kNoAnswer ? board.fixedDigital : digitalInputs_;
  else if (Contains(board.analogA, command))
    answer = inputA_;
  else if (Contains(board.analogB, command))
    answer = inputB_;
  lock.unlock();
  if (answer != kNoAnswer) Send(static_cast<uint8_t>(answer));
  // Any other byte, and `aout` on a board that does not know it, is ignored; the
  // value byte that follows is then taken as a command of its own.
  if (command == kDout || (command == kAout && board.servesAnalogOut)) Record(command);
}

bool BoardPeer::Answering() {
  std::lock_guard lock(mutex_);
  const int command = commands_++;
  switch (kind_) {
    case BoardKind::kPiPico:
      return opens_ >= 2;
    case BoardKind::kFallsSilent:
      return answers_ < count_;
    case BoardKind::kEveryOther:
      return command % 2 == 0;
    case BoardKind::kWakesLate:
      return command >= count_;
    default:
      return true;
  }
}

void BoardPeer::SetIdle(bool idle) {
  std::lock_guard lock(mutex_);
  idle_ = idle;
  changed_.notify_all();
}

// Counted and written under the lock: a host that has read the answer finds it counted.
void BoardPeer::Send(uint8_t byte) {
  std::lock_guard lock(mutex_);
  ++answers_;
  [[maybe_unused]] ssize_t ignored = write(master_, &byte, 1);
  changed_.notify_all();
}

void BoardPeer::Record(uint8_t command) {
  const std::optional<uint8_t> value = NextByte(kDataByteWaitMs);
  if (!value) return;
  std::lock_guard lock(mutex_);
  writes_.push_back({command, *value});
  changed_.notify_all();
}

// The next byte from the host; nothing when the board is stopping or `timeoutMs`
// (-1: no limit) passed.
std::optional<uint8_t> BoardPeer::NextByte(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (pending_.empty()) {
    int left = -1;
    if (timeoutMs >= 0) {
      left = static_cast<int>(
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
              .count());
      if (left <= 0) return std::nullopt;
    }
    if (!Pump(left)) return std::nullopt;
  }
  const uint8_t byte = pending_.front();
  pending_.pop_front();
  return byte;
}

// One wait for something to happen: the host opening the port, bytes from it, its
// closing. False when the board is stopping or the wait timed out. While the host has
// the port closed the pseudo-terminal reports a hang-up on every poll, so it is left
// out until the next open.
bool BoardPeer::Pump(int timeoutMs) {
  pollfd events[] = {{wake_, POLLIN, 0}, {openWatch_, POLLIN, 0}, {master_, POLLIN, 0}};
  const nfds_t count = hostOpen_ ? 3 : 2;
  // Only the wait for the next command is idle; the wait for a data byte is not.
  SetIdle(timeoutMs < 0);
  const int ready = poll(events, count, timeoutMs);
  SetIdle(false);
  if (ready < 0) return errno == EINTR;
  if (ready == 0 || events[0].revents != 0) return false;
  if (events[1].revents & POLLIN) CountOpens();
  if (count == 3 && (events[2].revents & POLLIN)) {
    uint8_t bytes[256];
    const ssize_t got = read(master_, bytes, sizeof bytes);
    if (got > 0) {
      pending_.insert(pending_.end(), bytes, bytes + got);
      std::lock_guard lock(mutex_);
      received_.insert(received_.end(), bytes, bytes + got);
      changed_.notify_all();
    }
  } else if (count == 3 && (events[2].revents & (POLLHUP | POLLERR))) {
    hostOpen_ = false;
  }
  return true;
}

void BoardPeer::CountOpens() {
  alignas(inotify_event) char buffer[4096];
  int opened = 0;
  for (ssize_t got; (got = read(openWatch_, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->mask & IN_OPEN) ++opened;
      at += sizeof(inotify_event) + event->len;
    }
  }
  hostOpen_ = true;  // a hang-up on the next poll says otherwise
  std::lock_guard lock(mutex_);
  opens_ += opened;
  changed_.notify_all();
}

}  // namespace tarvik::tools
