#include "device/beep.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace tarvik {
namespace {

// Without a sound tool the shell complains; none of it may reach the program's own
// output, and the call must come back.
TEST(Beep, ReturnsAndKeepsTheShellQuiet) {
  std::FILE* capture = std::tmpfile();
  ASSERT_NE(capture, nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  const int savedOut = dup(STDOUT_FILENO);
  const int savedErr = dup(STDERR_FILENO);
  dup2(fileno(capture), STDOUT_FILENO);
  dup2(fileno(capture), STDERR_FILENO);
  RunBeepCommand();
  dup2(savedOut, STDOUT_FILENO);
  dup2(savedErr, STDERR_FILENO);
  close(savedOut);
  close(savedErr);
  std::fseek(capture, 0, SEEK_END);
  EXPECT_EQ(std::ftell(capture), 0);
  std::fclose(capture);
}

}  // namespace
}  // namespace tarvik
