// Loading a 2000-line program file into the stored and the visible program list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/bench_window.h"
#include "program/program_file.h"
#include "program/program_files.h"
#include "program/program_page.h"

namespace tarvik {
namespace {

// A program as the builder makes it: nested loops and conditionals, TABs included.
ProgramLines LongProgram(int lineCount) {
  const ProgramLines block = {" Wiederhole", " \tWenn Eingang 3 = I Dann", " \t\tAusgänge = OIOI",
                              " \tSonst",    " \t\tSchreibe Zahl",         " \tEndeWenn",
                              " \tZahl + 1", " Bis Durchläufe = 10"};
  ProgramLines lines = {"PROGRAMM"};
  while (static_cast<int>(lines.size()) < lineCount - 1)
    lines.push_back(block[lines.size() % block.size()]);
  lines.push_back("ENDE.");
  return lines;
}

void LoadProgramFile2000Lines(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("lang.tvk").toStdString();
  if (!WriteProgramFile(path, LongProgram(2000)).empty()) state.SkipWithError("cannot write");
  BenchWindow window;
  TForm1& form = window.form;
  for (auto _ : state) {
    if (!form.programPage->files->LoadProgramFile(QString::fromStdString(path)))
      state.SkipWithError("not loaded");
  }
}
BENCHMARK(LoadProgramFile2000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvik
