#pragma once
// Runs tools/uno_emulator as a child process: an ATmega328P in real time with its
// serial line on a pseudo-terminal, driven over the emulator's stdin line protocol.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "device/clock.h"

extern char** environ;

namespace tarvik::testing {

// Whether a build product named by tarvik_use_emulated_uno (emulator, image, avrdude)
// is there: the definitions are empty where it could not be built.
inline bool Built(const char* path) {
  return *path && access(path, R_OK) == 0;
}

class EmulatedUno {
 public:
  // `args` are the emulator's options (--boot, --app with their images).
  explicit EmulatedUno(const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<std::string> all = {TARVIK_UNO_EMULATOR};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
    std::string first = ReadLine();
    if (first.rfind("pty ", 0) == 0) ptyPath_ = first.substr(4);
  }
  ~EmulatedUno() {
    if (in_) fclose(in_);  // end of input ends the emulator
    if (out_) fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  EmulatedUno(const EmulatedUno&) = delete;
  EmulatedUno& operator=(const EmulatedUno&) = delete;

  bool Running() const { return !ptyPath_.empty(); }
  // "/dev/pts/N"
  const std::string& PtyPath() const { return ptyPath_; }
  std::string PtyName() const { return ptyPath_.substr(ptyPath_.rfind('/') + 1); }

  // Sends one command line and returns the emulator's answer line.
  std::string Command(const std::string& line) {
    fprintf(in_, "%s\n", line.c_str());
    fflush(in_);
    return ReadLine();
  }

 private:
  std::string ReadLine() {
    std::string line;
    int c;
    while (out_ && (c = fgetc(out_)) != EOF && c != '\n') line += static_cast<char>(c);
    return line;
  }

  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  std::string ptyPath_;
};

// Reads the board's flash back with avrdude and compares it with the image `hexPath`;
// true when they match. The board is reset first: avrdude's own DTR pulse cannot
// travel over a pty.
inline bool FlashMatches(EmulatedUno& uno, const std::string& avrdude, const std::string& hexPath) {
  uno.Command("reset");
  const std::string verify = avrdude + " -q -q -c arduino -p m328p -b 115200 -P " + uno.PtyPath() +
                             " -U flash:v:" + hexPath + ":i 2>/dev/null";
  return std::system(verify.c_str()) == 0;
}

// The board's own time: the emulated milliseconds since it was powered on. On a busy
// machine the emulator falls behind real time; a host that measures its waits on this
// clock waits as long as it would for a real board, however slow the emulation.
class BoardClock : public Clock {
 public:
  explicit BoardClock(EmulatedUno& uno) : uno_(uno) {}
  uint64_t MonotonicMs() const override { return std::stoull(uno_.Command("time")); }
  void SleepMs(int ms) override {
    if (ms <= 0) return std::this_thread::yield();
    const uint64_t until = MonotonicMs() + ms;
    while (MonotonicMs() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::time_t WallClock() const override { return std::time(nullptr); }
  bool WaitForInput(int fd, int timeoutMs) override {
    const uint64_t until = MonotonicMs() + timeoutMs;
    do {
      pollfd wait{fd, POLLIN, 0};
      if (poll(&wait, 1, 1) > 0) return true;
    } while (MonotonicMs() < until);
    return false;
  }

 private:
  EmulatedUno& uno_;
};

}  // namespace tarvik::testing
