// Random lines of the language's words and junk bytes, edited while they run: the
// interpreter must neither crash nor read outside its lists and stacks (run this
// under the sanitizer build) nor hang.
#include <gtest/gtest.h>

#include <random>

#include "tests/program/fake_host.h"

namespace tarvik {
namespace {

const char* const kWords[] = {
    "Ausgang",
    "Ausgänge",
    "Zahl",
    "Warte",
    "Uhr",
    "Start",
    "Stop",
    "Neues",
    "Blatt",
    "SignalTon",
    "Schreibe",
    "Wiederhole",
    "Bis",
    "Wenn",
    "Dann",
    "Sonst",
    "EndeWenn",
    "Ende.",
    "PROGRAMM",
    "Tastendruck",
    "A-Eingang",
    "B-Eingang",
    "C-Eingang",
    "Eingänge",
    "Eingang",
    "Zeit",
    "Durchläufe",
    "Zufallswert",
    "Sekunden",
    "=",
    "+",
    "-",
    "*",
    "/",
    "&",
    "|",
    "~",
    "!",
    ">",
    "<",
    "O",
    "I",
    "T",
    "X",
    "OIOI",
    "0",
    "1",
    "7",
    "255",
    "256",
    "-1",
    "0.001",
    "2,5",
    "99999999999",
    "TY-Schreiber",
    "Bit-Schreiber",
    "",
};

std::string RandomLine(std::mt19937& random) {
  std::string line = random() % 4 ? " " : "";
  line.append(random() % 5, '\t');
  const int words = 1 + random() % 6;
  for (int w = 0; w < words; ++w) {
    if (random() % 8 == 0) {
      line += static_cast<char>(random() % 256);  // a junk byte
    } else {
      line += kWords[random() % std::size(kWords)];
    }
    if (random() % 4) line += ' ';
  }
  return line;
}

TEST(InterpreterFuzz, RandomProgramsNeitherCrashNorHang) {
  testing::InterpreterFixture run;
  std::mt19937 random(12345);
  for (int program = 0; program < 1000; ++program) {
    ProgramDocument::Lines lines(random() % 25);
    for (std::string& line : lines) line = RandomLine(random);
    run.program.Replace(std::move(lines));
    run.interpreter.SetLinePointer(0);
    for (int step = 0; step < 400; ++step) {
      run.host.ctrl = random() % 2;
      run.clock.ms += random() % 50;
      if (!run.interpreter.InterpreterStep(run.host)) break;
      if (random() % 40 == 0 && run.program.LineCount() > 0)  // the pupil deletes a line
        run.program.Erase(random() % run.program.LineCount(), 1);
    }
    ASSERT_GE(run.interpreter.LoopTop(), -1);
    ASSERT_LT(run.interpreter.LoopTop(), Interpreter::kStackSize);
    ASSERT_LE(run.interpreter.IfCount(), Interpreter::kStackSize);
  }
}

}  // namespace
}  // namespace tarvik
