#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/bench_window.h"
#include "program/program_page.h"
#include "tests/program/fake_host.h"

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

// A 200-line program put into the stored list and shown in the visible list.
static void BM_RefreshProgramView200Lines(benchmark::State& state) {
  BenchWindow window;
  TForm1& form = window.form;
  QStringList program{"PROGRAMM"};
  for (int i = 0; i < 198; ++i) program << QString(" %1Zahl + %2").arg(QString(i % 4, '\t')).arg(i);
  program << "ENDE.";
  for (auto _ : state) {
    form.programPage->SetStoredLines(program);
    form.programPage->RefreshProgramView();
  }
}
BENCHMARK(BM_RefreshProgramView200Lines)->Unit(benchmark::kMillisecond);
