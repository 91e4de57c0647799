#pragma once
// A scripted interface board on a pseudo-terminal, for tests and for trying the program
// by hand. The board side of the byte protocol runs on a background thread; the host
// opens the slave side by name (relative to /dev, "pts/5") like any serial port.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tarvik::tools {

enum class BoardKind {
  kArduinoFirmware,  // our board program: 13 -> 3, analog also on 48/49, serves aout
  kArduinoListing,   // the start page's Arduino sketch: 13 -> 2, ignores 1 and aout
  kDigiSpark,        // 13 -> 2, digital inputs always 129, ignores 1 and aout
  kQuelor,           // ignores 13, 1 -> 10, analog inputs on 48/49 only
  kNorvex,           // ignores 13, 1 -> 200..209 (205 unless set), analog on 60/58
  kCControl,         // ignores 13, 1 -> 20
  kPiPico,           // silent until the port was closed and opened again, then a listing
  kFallsSilent,      // our board program for a number of answers, then silent
  kEveryOther,       // our board program, but answers only every other command byte
  kWakesLate,        // our board program after ignoring a number of commands, like an
                     // Uno whose bootloader still runs after the reset at the first open
  kJunk,             // answers every byte it gets with the next byte of JunkSequence()
  kScripted,         // answers what a test's responder returns for each byte
};

// The command-line names of the kinds ("arduino", "listing", "pico", ...).
std::optional<BoardKind> BoardKindFromName(std::string_view name);
std::vector<std::string_view> BoardKindNames();

// A write to an output as the board received it: `dout` or `aout` and its data byte.
struct OutputWrite {
  uint8_t command;
  uint8_t value;
  bool operator==(const OutputWrite&) const = default;
};

class BoardPeer {
 public:
  static constexpr uint8_t kDin = 211;
  static constexpr uint8_t kDout = 81;
  static constexpr uint8_t kAout = 64;

  // `count` is, for kFallsSilent, the answers it gives before falling silent and, for
  // kWakesLate, the commands it ignores first; other kinds ignore it. Throws
  // std::runtime_error when no pseudo-terminal can be had.
  explicit BoardPeer(BoardKind kind, int count = 2);
  // The bytes a kScripted board sends back for each byte it receives (none: silence).
  // Called on the serving thread.
  using Responder = std::function<std::vector<uint8_t>(uint8_t received)>;
  explicit BoardPeer(Responder responder);
  ~BoardPeer();
  BoardPeer(const BoardPeer&) = delete;
  BoardPeer& operator=(const BoardPeer&) = delete;

  // The port name for OpenPort ("pts/5") and the full device path ("/dev/pts/5").
  const std::string& name() const { return name_; }
  std::string path() const { return "/dev/" + name_; }

  // Input values the board reports (10-bit samples shifted right by 2, pins).
  void SetInputA(uint8_t value);
  void SetInputB(uint8_t value);
  void SetDigitalInputs(uint8_t pins);
  // The answer of an older interface to command 1 (Norvex: 200..209).
  void SetOlderInterfaceAnswer(uint8_t answer);

  // Every byte the board received, in order, and the output writes it carried out.
  std::vector<uint8_t> Received() const;
  std::vector<OutputWrite> Writes() const;
  int AnswersSent() const;
  // How often the host side opened the port since the board was created.
  int Opens() const;
  // Whether some program has the port open right now.
  bool IsOpenByHost() const;

  // Block until the board has received `count` bytes / sent `count` answers / carried
  // out `count` output writes in all;
  // false when that did not happen within the time-out.
  bool WaitForReceived(size_t count, std::chrono::milliseconds timeout = kWaitLimit) const;
  bool WaitForAnswers(int count, std::chrono::milliseconds timeout = kWaitLimit) const;
  bool WaitForWrites(size_t count, std::chrono::milliseconds timeout = kWaitLimit) const;
  // Block until the board has acted on every byte the host wrote and every open of the
  // port so far: what it has not sent by then, it will not send unasked.
  void WaitUntilIdle() const;

  // The USB adapter is pulled out: the board side closes, the host's port hangs up and
  // the device name disappears.
  void Unplug();

  static std::span<const uint8_t> JunkSequence();

 private:
  static constexpr std::chrono::milliseconds kWaitLimit{3000};

  BoardPeer(BoardKind kind, int count, Responder responder);

  void Serve();
  void Answer(uint8_t command);
  bool Answering();
  void SetIdle(bool idle);
  bool HostHasActed() const;
  void Send(uint8_t byte);
  void Record(uint8_t command);
  std::optional<uint8_t> NextByte(int timeoutMs);
  bool Pump(int timeoutMs);
  void CountOpens();
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) const;
  void Stop();

  const BoardKind kind_;
  const int count_;
  const Responder responder_;
  std::string name_;
  int master_ = -1;
  int wake_ = -1;       // eventfd that ends the serving thread
  int openWatch_ = -1;  // inotify on the slave device: one event per open

  // Owned by the serving thread.
  bool hostOpen_ = false;
  std::deque<uint8_t> pending_;
  size_t junkIndex_ = 0;
  int commands_ = 0;  // command bytes taken, for kEveryOther and kWakesLate

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  uint8_t inputA_ = 0;
  uint8_t inputB_ = 0;
  uint8_t digitalInputs_ = 0;
  uint8_t olderAnswer_ = 0;
  std::vector<uint8_t> received_;
  std::vector<OutputWrite> writes_;
  int answers_ = 0;
  int opens_ = 0;
  bool idle_ = false;    // waiting for the host with nothing left to do
  bool serving_ = true;  // the serving thread still runs

  std::thread thread_;
};

}  // namespace tarvik::tools
