#include "program/program_document.h"

#include <gtest/gtest.h>

#include <random>

#include "program/language.h"

namespace tarvik {
namespace {

using Lines = ProgramDocument::Lines;

// What the interpreter used to do at every jump: read the lines after `after` until one
// holds the word at `depth`.
int ScanForPartner(const Lines& lines, int after, int depth, bool sonstToo) {
  for (int k = after + 1; k < static_cast<int>(lines.size()); ++k) {
    const std::string t = StatementText(lines[k]);
    const bool closing = t.find("ENDEWENN") != std::string::npos ||
                         (sonstToo && t.find("SONST") != std::string::npos);
    if (closing && IndentDepth(lines[k]) == depth) return k;
  }
  return static_cast<int>(lines.size());
}

void ExpectPartnersOf(const ProgramDocument& program) {
  for (int after = -1; after <= program.LineCount(); ++after)
    for (int depth = 0; depth <= 4; ++depth)
      for (bool sonstToo : {false, true})
        ASSERT_EQ(program.Partners().Next(after, depth, sonstToo),
                  ScanForPartner(program.lines(), after, depth, sonstToo))
            << "after " << after << " depth " << depth << " sonstToo " << sonstToo;
}

TEST(BlockPartners, NestedConditionalsFindTheirOwnLines) {
  const ProgramDocument program(Lines{"PROGRAMM", " Wenn Zahl = 1 Dann", " \tWenn Zahl = 2 Dann",
                                      " \tSonst", " \tEndeWenn", " Sonst",
                                      " \tSchreibe sonst und endewenn", " EndeWenn", "ENDE."});
  EXPECT_EQ(program.Partners().Next(1, 0, true), 5);
  EXPECT_EQ(program.Partners().Next(2, 1, true), 3);
  EXPECT_EQ(program.Partners().Next(3, 1, false), 4);
  EXPECT_EQ(program.Partners().Next(5, 0, false), 7);
  EXPECT_EQ(program.Partners().Next(6, 1, true), 9) << "none follows: the line count";
  EXPECT_EQ(program.Partners().Next(4, 1, true), 6) << "a Schreibe naming the words counts";
  ExpectPartnersOf(program);
}

// Random programs of block words, edited at random the way the editor, the builder and
// the loader do: after every change the table answers as a scan of the lines would.
TEST(BlockPartners, FollowEveryChangeOfTheDocument) {
  const char* const kLines[] = {
      " Wenn Zahl = 1 Dann", " Sonst",   " EndeWenn", " sonst", " Zahl + 1",
      " Schreibe EndeWenn",  "PROGRAMM", "ENDE.",     ""};
  std::mt19937 random(2024);
  const auto randomLine = [&] {
    std::string line = kLines[random() % std::size(kLines)];
    line.insert(line.empty() ? 0 : 1, random() % 4, '\t');
    return line;
  };
  const auto randomLines = [&](int count) {
    Lines lines(count);
    for (std::string& line : lines) line = randomLine();
    return lines;
  };
  ProgramDocument program;
  for (int change = 0; change < 600; ++change) {
    switch (random() % 3) {
      case 0:
        program.Replace(randomLines(random() % 30));
        break;
      case 1:
        program.Insert(random() % (program.LineCount() + 1), randomLines(1 + random() % 3));
        break;
      default:
        if (program.LineCount() > 0)
          program.Erase(random() % program.LineCount(), 1 + random() % 3);
        break;
    }
    ExpectPartnersOf(program);
  }
}

// The views are told where each change happened.
struct RecordingObserver : ProgramDocument::Observer {
  void LinesReplaced() override { changes.push_back("replaced"); }
  void LinesInserted(int index, int count) override {
    changes.push_back("inserted " + std::to_string(index) + "+" + std::to_string(count));
  }
  void LinesErased(int first, int count) override {
    changes.push_back("erased " + std::to_string(first) + "+" + std::to_string(count));
  }
  std::vector<std::string> changes;
};

TEST(ProgramDocument, ChangesLinesAndTellsTheObserver) {
  ProgramDocument program;
  RecordingObserver observer;
  program.SetObserver(&observer);
  program.Replace({"PROGRAMM", "ENDE."});
  program.Insert(1, {" a", " b"});
  program.Insert(1, {});  // nothing to insert, nothing to tell
  program.Erase(2, 1);
  program.Erase(2, 5);  // cut short at the end
  program.Erase(3, 1);  // beyond the end: nothing
  EXPECT_EQ(program.lines(), (Lines{"PROGRAMM", " a"}));
  EXPECT_EQ(observer.changes,
            (std::vector<std::string>{"replaced", "inserted 1+2", "erased 2+1", "erased 2+1"}));
}

}  // namespace
}  // namespace tarvik
