// tarvik-board-peer: serves the board protocol on a pseudo-terminal until Ctrl-C, for
// trying the program by hand. Prints the device path, then every output write.
//   tarvik-board-peer --kind arduino [--a 128] [--b 64] [--din 5] [--silent-after 10]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/board_peer.h"

namespace {

using tarvik::tools::BoardKind;
using tarvik::tools::BoardPeer;

// The signal handlers set this flag and the main loop checks it every 100 ms, so Ctrl-C ends the
// loop and main returns normally.
volatile std::sig_atomic_t stopRequested = 0;

void Usage() {
  std::fprintf(stderr,
               "usage: tarvik-board-peer --kind KIND [--a N] [--b N] [--din N] "
               "[--silent-after N]\nkinds:");
  for (std::string_view name : tarvik::tools::BoardKindNames())
    std::fprintf(stderr, " %.*s", static_cast<int>(name.size()), name.data());
  std::fprintf(stderr, "\n");
}

struct Options {
  BoardKind kind = BoardKind::kArduinoFirmware;
  int inputA = 0;
  int inputB = 0;
  int digitalInputs = 0;
  int silentAfter = 10;
};

// Options come in pairs, and the loop steps two at a time. argc must be odd for every option to
// have its value: with "--kind arduino --a", argc is 4, the lone "--a" is skipped by the loop, and
// the final check returns false. atoi gives 0 for text that is not a number.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--kind") {
      const auto kind = tarvik::tools::BoardKindFromName(value);
      if (!kind) return false;
      options.kind = *kind;
    } else if (option == "--a") {
      options.inputA = std::atoi(value);
    } else if (option == "--b") {
      options.inputB = std::atoi(value);
    } else if (option == "--din") {
      options.digitalInputs = std::atoi(value);
    } else if (option == "--silent-after") {
      options.silentAfter = std::atoi(value);
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return 2;
  }
  // The silentAfter value is the header's count: the answers given before kFallsSilent goes quiet,
  // or the commands kWakesLate ignores first.
  BoardPeer board(options.kind, options.silentAfter);
  // The cast keeps only the low byte, so "--a 300" sets 44.
  board.SetInputA(static_cast<uint8_t>(options.inputA));
  board.SetInputB(static_cast<uint8_t>(options.inputB));
  board.SetDigitalInputs(static_cast<uint8_t>(options.digitalInputs));
  std::signal(SIGINT, [](int) { stopRequested = 1; });
  std::signal(SIGTERM, [](int) { stopRequested = 1; });
  // The path is printed and flushed first, so a script reading stdout gets it before any write.
  std::printf("%s\n", board.path().c_str());
  std::fflush(stdout);

  // shown counts the writes already printed. Each pass prints only the new tail of Writes(), so
  // every write appears once.
  size_t shown = 0;
  while (!stopRequested) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto writes = board.Writes();
    for (; shown < writes.size(); ++shown)
      std::printf("%s %d\n", writes[shown].command == BoardPeer::kDout ? "dout" : "aout",
                  writes[shown].value);
    std::fflush(stdout);
  }
  return 0;
}
