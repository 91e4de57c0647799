#include "device/beep.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace tarvik {

namespace {

constexpr const char* kShell = "/bin/bash";
// A constant: nothing of the program text ever reaches the shell.
constexpr const char* kBeepCommand =
    "( speaker-test -t sine -f 440 )& pid=$! ; sleep 0.08s ; kill -9 $pid";

}  // namespace

void RunBeepCommand() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // posix_spawn takes non-const pointers but does not change the strings.
  char* argv[] = {const_cast<char*>(kShell), const_cast<char*>("-c"),
                  const_cast<char*>(kBeepCommand), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, kShell, &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace tarvik
