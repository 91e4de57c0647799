#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "bench/bench_window.h"
#include "program/language.h"
#include "program/program_page.h"
#include "program/schreibe.h"
#include "tests/program/fake_host.h"
#include "ui/main_window.h"

using namespace tarvik;

// One step of a loop body that does Zahl arithmetic, writes the outputs and tests a
// condition, against the simulation: the 1 ms Delay needs well under a millisecond.
static void BM_InterpreterStep(benchmark::State& state) {
  testing::InterpreterFixture run;
  run.Load({"Wiederhole", "\tZahl + 3", "\tAusgänge = Zahl", "\tWenn A-Eingang > 100 Dann",
            "\t\tZahl ~ IOIO", "\tEndeWenn", "Bis Tastendruck"});
  run.interpreter.SetLinePointer(0);
  for (auto _ : state) {
    run.interpreter.InterpreterStep(run.host);
    ++run.clock.ms;
  }
}
BENCHMARK(BM_InterpreterStep)->Unit(benchmark::kMicrosecond);

// A 200-line program put into the document, and with it into the stored and the visible
// list.
static void BM_RefreshProgramView200Lines(benchmark::State& state) {
  BenchWindow window;
  TForm1& form = window.form;
  const std::string indents[] = {" ", " \t", " \t\t", " \t\t\t"};
  ProgramDocument::Lines program{"PROGRAMM"};
  for (int i = 0; i < 198; ++i) program.push_back(indents[i % 4] + "Zahl + " + std::to_string(i));
  program.push_back("ENDE.");
  for (auto _ : state) form.programPage->program().Replace(program);
}
BENCHMARK(BM_RefreshProgramView200Lines)->Unit(benchmark::kMillisecond);

// A loop of two conditionals whose skipped parts fill the program to `lineCount` lines:
// the first condition fails, so its "Wenn" jumps over the long then-part; the second
// holds, so its "Sonst" jumps over the long else-part. Ten steps a pass, two of them
// jumps across half the program.
static ProgramDocument::Lines JumpingProgram(int lineCount) {
  const int skipped = lineCount - 12;
  const auto fill = [](ProgramDocument::Lines& lines, int count) {
    lines.insert(lines.end(), count, " \t\tZahl + 1");
  };
  ProgramDocument::Lines lines = {"PROGRAMM", " Wiederhole", " \tWenn Zahl = T Dann"};
  fill(lines, skipped / 2);
  lines.insert(lines.end(), {" \tSonst", " \t\tZahl + 1", " \tEndeWenn", " \tWenn Zahl = X Dann",
                             " \t\tAusgänge = Zahl", " \tSonst"});
  fill(lines, skipped - skipped / 2);
  lines.insert(lines.end(), {" \tEndeWenn", " Bis Tastendruck", "ENDE."});
  return lines;
}

// One tick of the run timer on the program page, the executed line marked in the list;
// the window hidden (second argument 0) or shown (1).
static void BM_ProgramPageStep(benchmark::State& state) {
  BenchWindow window;
  TForm1& form = window.form;
  ProgramPage& page = *form.programPage;
  if (state.range(1)) form.show();
  form.ShowTab(Tab::kProgram);
  page.program().Replace(JumpingProgram(static_cast<int>(state.range(0))));
  QCoreApplication::processEvents();
  page.ButtonRUNClick();
  for (auto _ : state) page.TimerRunTimer();
  page.ButtonRUNClick();
}
BENCHMARK(BM_ProgramPageStep)->ArgsProduct({{17, 2000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The longest line the output window is given, one unbroken word cut to its length,
// appended to the shown output window and painted (argument: the word's length).
static void BM_AppendLongestOutputLine(benchmark::State& state) {
  BenchWindow window;
  TForm1& form = window.form;
  ProgramPage& page = *form.programPage;
  form.show();
  form.ShowTab(Tab::kProgram);
  page.PageControl2->setCurrentWidget(page.TabSheetRUN);
  const QString line = QString::fromStdString(CutToLineLength(std::string(state.range(0), 'W')));
  QCoreApplication::processEvents();
  for (auto _ : state) {
    page.Memo1p->appendPlainText(line);
    page.Memo1p->viewport()->repaint();
  }
}
BENCHMARK(BM_AppendLongestOutputLine)->Arg(2 * kMaxLineChars)->Unit(benchmark::kMillisecond);
