/*
 * Runs programs through the shared fixture and checks what the interpreter leaves behind: Zahl,
 * the digital and analog outputs, the output window, the LCD, the loop and condition stacks and
 * the selected lines. Most cases go through the Programs table, each run to its end with
 * RunProgram. The other tests step by hand with InterpreterStep so they can restart, wait or edit
 * the document between steps. Those tests show that each step reads the current document and that
 * a pending pause survives SetLinePointer.
 */
#include "program/interpreter.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "tests/program/fake_host.h"

namespace tarvik {
namespace {

using Lines = std::vector<std::string>;

class InterpreterTest : public ::testing::Test, public testing::InterpreterFixture {};

// At clock 0 the simulation gives input A = 254, and the digital inputs show the same
// byte (bit 0 clear, bits 1..7 set).
struct ProgramCase {
  const char* name;
  Lines statements;
  // Expected Zahl after the run; every case starts from Zahl 0, as "wrap down" shows by ending at
  // 255 after 0 - 1.
  int zahl;
  // Last byte sent to the digital outputs; the test writes 0 before each case, so a case that
  // never sets them expects 0.
  int outputs;
  // Each Schreibe appears upper-cased with a trailing blank.
  Lines written;
};

// Worked values: OIOI, read from the right, sets bit 0, clears bit 1, sets bit 2 and clears bit 3,
// so 255 becomes 245. "Ausgang n = Zahl" follows bit 0 of Zahl: 3 sets bits 6 and 0, then 2 clears
// bit 0, leaving 64. In "one output", bit 0 is toggled twice back to 0, so only bit 5 (32) stays.
// -1 from "Ausgänge = -1" or C-Eingang leaves the outputs at 7.
const ProgramCase kPrograms[] = {
    {"wrap up", {"Zahl + 300"}, 44, 0, {}},
    {"wrap down", {"Zahl - 1"}, 255, 0, {}},
    {"division by zero keeps", {"Zahl = 7", "Zahl / 0"}, 7, 0, {}},
    {"pattern on Zahl", {"Zahl = 255", "Zahl = OIOI"}, 245, 0, {}},
    {"pattern as operand", {"Zahl = 5", "Zahl + IO"}, 11, 0, {}},
    {"name of nothing", {"Zahl = C-Eingang"}, 255, 0, {}},
    {"input A", {"Zahl = A-Eingang"}, 254, 0, {}},
    {"outputs keep 8 bits", {"Ausgänge = 7", "Ausgänge = 256"}, 0, 0, {}},
    {"outputs skip -1", {"Ausgänge = 7", "Ausgänge = -1", "Ausgänge = C-Eingang"}, 0, 7, {}},
    {"outputs invert", {"Ausgänge = 7", "Ausgänge = TTTTTTTT"}, 0, 248, {}},
    {"outputs pattern", {"Ausgänge = OIOI"}, 0, 5, {}},
    {"one output",
     {"Ausgang 3 = I", "Ausgang 0 = T", "Ausgang 0 = T", "Ausgang 5 = 1", "Ausgang 3 = 0"},
     0,
     32,
     {}},
    {"output from Zahl",
     {"Zahl = 3", "Ausgang 6 = Zahl", "Ausgang 0 = Zahl", "Zahl = 2", "Ausgang 0 = Zahl"},
     2,
     64,
     {}},
    {"Zahl inside other statements",
     {"Zahl = 3", "Ausgang 0 = Zahl", "Schreibe Zahl", "Wiederhole", "Bis Zahl = 3"},
     3,
     1,
     {"3 "}},
    {"ten passes", {"Wiederhole", "\tZahl + 1", "Bis Durchläufe = 10"}, 10, 0, {}},
    {"eleven passes", {"Wiederhole", "\tZahl + 1", "Bis Durchläufe > 10"}, 11, 0, {}},
    {"two loops in a row",
     {"Wiederhole", "\tZahl + 1", "Bis Durchläufe = 3", "Wiederhole", "\tZahl + 10",
      "Bis Durchläufe = 2"},
     23,
     0,
     {}},
    {"255 passes", {"Wiederhole", "\tZahl + 1", "Bis Zahl = 255"}, 255, 0, {}},
    {"example loop",
     {"Zahl = 0", "Wiederhole", "\tAusgänge = Zahl", "\tZahl + 1", "Bis Zahl = 0"},
     0,
     255,
     {}},
    {"then-part",
     {"Zahl = 3", "Wenn Zahl = 3 Dann", "\tZahl + 1", "Sonst", "\tZahl + 10", "EndeWenn",
      "Schreibe Zahl"},
     4,
     0,
     {"4 "}},
    {"else-part",
     {"Zahl = 2", "Wenn Zahl = 3 Dann", "\tZahl + 1", "Sonst", "\tZahl + 10", "EndeWenn",
      "Schreibe Zahl"},
     12,
     0,
     {"12 "}},
    {"no else-part", {"Wenn Zahl = 1 Dann", "\tZahl = 50", "EndeWenn", "Zahl + 1"}, 1, 0, {}},
    {"matched by depth",
     {"Zahl = 1", "Wenn Zahl = 1 Dann", "\tWenn Zahl = 2 Dann", "\t\tZahl = 100", "\tSonst",
      "\t\tZahl = 20", "\tEndeWenn", "Sonst", "\tZahl = 30", "EndeWenn"},
     20,
     0,
     {}},
    // The then-part done, "Sonst" goes on after its own block's "EndeWenn", not after
    // the first one below it.
    {"Sonst passes a nested block's EndeWenn",
     {"Wenn Zahl = 0 Dann", "\tSchreibe a", "Sonst", "\tWenn Zahl = 0 Dann", "\t\tSchreibe b",
      "\tEndeWenn", "\tSchreibe c", "EndeWenn", "Schreibe d"},
     0,
     0,
     {"A ", "D "}},
    // A "Sonst" deeper than its "Wenn" (a user's edit) ends the block of that "Wenn".
    {"Sonst looks for the depth of its Wenn",
     {"Wenn Zahl = 0 Dann", "\tSonst", "\tSchreibe x", "\tEndeWenn", "Schreibe y", "EndeWenn",
      "Schreibe z"},
     0,
     0,
     {"Z "}},
    {"failed Wenn without its end",
     {"Wenn Zahl = 1 Dann", "\tZahl = 50", "Schreibe nie"},
     0,
     0,
     {}},
    {"Zahl = A-Eingang compares input A",
     {"Wenn Zahl = A-Eingang Dann", "\tZahl = 77", "EndeWenn"},
     77,
     0,
     {}},
    {"input bits",
     {"Wenn Eingang 0 = O Dann", "\tZahl = 1", "EndeWenn", "Wenn Eingang 7 = I Dann", "\tZahl + 2",
      "EndeWenn"},
     3,
     0,
     {}},
    {"input byte", {"Wenn Eingänge = 254 Dann", "\tZahl = 9", "EndeWenn"}, 9, 0, {}},
    {"Schreibe Ende. ends", {"Schreibe Ende.", "Zahl = 5"}, 0, 0, {"ENDE. "}},
    {"keyword in a loop",
     {"Wiederhole", "\tZahl + 1", "\tWenn Zahl = 3 Dann", "\t\tSchreibe Ende.", "\tEndeWenn",
      "Bis Zahl = 0"},
     3,
     0,
     {"ENDE. "}},
    {"passes written",
     {"Wiederhole", "\tSchreibe Durchläufe", "Bis Durchläufe = 2"},
     0,
     0,
     {"1 ", "2 "}},
    // Schreibe reads the loop on top of the stack, like conditions do.
    {"passes of the second loop",
     {"Wiederhole", "\tZahl + 1", "Bis Durchläufe = 3", "Wiederhole", "\tSchreibe Durchläufe",
      "Bis Durchläufe = 2", "Schreibe Durchläufe"},
     3,
     0,
     {"1 ", "2 ", "3 "}},
    {"passes inside a Wenn",
     {"Wiederhole", "\tWenn Zahl = 0 Dann", "\t\tSchreibe Durchläufe", "\tEndeWenn",
      "Bis Durchläufe = 2"},
     0,
     0,
     {"1 ", "2 "}},
    {"new sheet", {"Schreibe a", "Neues Blatt", "Schreibe b"}, 0, 0, {"B "}},
    // Mended faults: block lines without their opening line are passed over, pass
    // counts without a loop read 0.
    {"Bis without loop", {"Bis Zahl = 9", "Zahl = 4"}, 4, 0, {}},
    {"Sonst without Wenn", {"Sonst", "Zahl = 4", "EndeWenn", "Zahl + 1"}, 5, 0, {}},
    {"passes before any loop",
     {"Wenn Durchläufe = 0 Dann", "\tZahl = 1", "EndeWenn", "Schreibe Durchläufe"},
     1,
     0,
     {"0 "}},
};

// The cases share one fixture, so outputs and the output window are reset by hand. The 100000-step
// limit catches a program that never ends; the longest loop here runs 256 passes.
TEST_F(InterpreterTest, Programs) {
  for (const ProgramCase& c : kPrograms) {
    devices.WriteDigital(0);
    host.output.clear();
    Load(c.statements);
    EXPECT_LT(RunProgram(), 100000) << c.name;
    EXPECT_EQ(interpreter.Zahl(), c.zahl) << c.name;
    EXPECT_EQ(devices.LastDigitalOut(), c.outputs) << c.name;
    EXPECT_EQ(host.output, c.written) << c.name;
  }
}

// The expected 4 is Zahl at the line with P, so that line writes Zahl to the analog output, while
// the digital byte stays 0.
TEST_F(InterpreterTest, AnalogOutputTakesZahlAndLeavesTheDigitalOutputs) {
  Load({"Zahl = 9", "Ausgang 3 = A", "Zahl = 4", "Ausgang 0 = P"});
  RunProgram();
  EXPECT_EQ(devices.LastAnalogOut(), 4);
  EXPECT_EQ(devices.LastDigitalOut(), 0);
}

TEST_F(InterpreterTest, RandomOutputSwitchesExactlyOne) {
  Load({"Ausgang Zufallswert = I"});
  RunProgram();
  EXPECT_EQ(std::popcount(devices.LastDigitalOut()), 1);
}

// With the wall clock held still, both Zufallswert reads fall in the same second and must agree,
// since every operand re-seeds the generator.
TEST_F(InterpreterTest, RandomOperandsWithinOneSecondAgree) {
  clock.wall = 1700000000;
  Load({"Zahl = Zufallswert", "Ausgänge = Zufallswert"});
  RunProgram();
  EXPECT_EQ(interpreter.Zahl(), devices.LastDigitalOut());
}

// RunProgram(200) advances the clock 200 ms per step and returns the step count; the eight include
// the steps for the lines around Warte as well as those spent waiting.
TEST_F(InterpreterTest, WarteOneSecondAtTwoHundredMillisecondsTakesEightTicks) {
  Load({"Warte 1 Sekunden"});
  EXPECT_EQ(RunProgram(200), 8);
}

TEST_F(InterpreterTest, PauseGoesOnAfterAStop) {
  Load({"Warte 10 Sekunden", "Zahl = 5"});
  interpreter.SetLinePointer(0);
  interpreter.InterpreterStep(host);
  interpreter.InterpreterStep(host);  // the pause starts at 0 s
  // Stopped here; a new start at 1 s executes nothing until the 10 s are over.
  interpreter.SetLinePointer(0);
  for (clock.ms = 1000; clock.ms < 10000; clock.ms += 1000) {
    EXPECT_TRUE(interpreter.InterpreterStep(host));
    EXPECT_EQ(interpreter.LinePointer(), 0);
  }
  EXPECT_TRUE(interpreter.InterpreterStep(host));  // 10 s: clears the pause only
  EXPECT_EQ(interpreter.LinePointer(), 0);
  EXPECT_EQ(interpreter.PendingWait(), 0);
  interpreter.InterpreterStep(host);
  EXPECT_EQ(interpreter.LinePointer(), 1);
}

TEST_F(InterpreterTest, ClockTimesTheRun) {
  Load({"Uhr Start", "Schreibe Zeit", "Uhr Stop", "Wenn Zeit > 0.3 Sekunden Dann",
        "\tSchreibe lang", "EndeWenn", "Schreibe Zeit"});
  // Uhr Stop freezes Zeit at 0.4 s (0.6 minus the start at 0.2), so 0.4 > 0.3 holds and the last
  // Schreibe writes the frozen value.
  RunProgram(200);  // Uhr Start at 0.2 s, Schreibe at 0.4 s, Uhr Stop at 0.6 s
  EXPECT_EQ(host.output, (Lines{"0.2 ", "LANG ", "0.4 "}));
}

// Neither Schreibe reaches the output window: both go to the LCD, the recorder line also fills the
// status line and toggles each named recorder once, in the order written.
TEST_F(InterpreterTest, SchreibeReachesLcdStatusAndRecorders) {
  Load({"Schreibe 0 Hallo", "Schreibe TY-Schreiber Bit-Schreiber", "SignalTon", "Neues Blatt"});
  RunProgram();
  EXPECT_EQ(host.lcd, (Lines{"0,0: HALLO ", "0,1:TY-SCHREIBER BIT-SCHREIBER "}));
  EXPECT_EQ(host.status, ">Programm: TY-SCHREIBER BIT-SCHREIBER ");
  EXPECT_EQ(host.toggled, (std::vector<Recorder>{Recorder::kYt, Recorder::kBit}));
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(host.lcdClears, 1);
  EXPECT_TRUE(host.output.empty());
}

TEST_F(InterpreterTest, TastendruckIsTheCtrlKey) {
  Load({"Wenn Tastendruck Dann", "\tZahl = 1", "EndeWenn"});
  host.ctrl = true;
  RunProgram();
  EXPECT_EQ(interpreter.Zahl(), 1);
}

// While highlighting is on, each step selects exactly the line it ran (PROGRAMM, then the two
// statements); switched off, the run leaves the user's selection alone.
TEST_F(InterpreterTest, HighlightFollowsTheExecutedLineOnlyWhileEnabled) {
  Load({"Zahl + 1", "Zahl + 1"});
  interpreter.SetLinePointer(0);
  for (int line = 0; line < 3; ++line) {
    interpreter.InterpreterStep(host);
    EXPECT_EQ(host.selected, std::set<int>{line});
  }
  interpreter.SetHighlight(false);
  host.selected = {1, 2};  // the user's own selection
  RunProgram();
  EXPECT_EQ(host.selected, (std::set<int>{1, 2}));
}

// After the first loop closes, the top stays at 0, so the second loop is pushed at index 1.
// Closing it lowers the top back to 0, where the first loop's 3 passes remain for Durchläufe to
// read.
TEST_F(InterpreterTest, LoopEntriesStayAtTheBottomAfterClosing) {
  Load({"Wiederhole", "\tZahl + 1", "Bis Durchläufe = 3", "Wiederhole", "\tZahl + 1",
        "Bis Durchläufe = 2"});
  RunProgram();
  EXPECT_EQ(interpreter.LoopTop(), 0);
  EXPECT_EQ(interpreter.LoopAt(0).passes, 3);
  EXPECT_EQ(interpreter.LoopAt(1).passes, 2);  // the second loop lay at index 1
}

// Whether the Wenn holds or jumps, its EndeWenn runs and removes the entry, so ten passes leave no
// entry.
TEST_F(InterpreterTest, WennInALoopDoesNotGrowTheStack) {
  Load({"Wiederhole", "\tWenn Zahl < 5 Dann", "\t\tZahl + 1", "\tEndeWenn", "Bis Durchläufe = 10"});
  RunProgram();
  EXPECT_EQ(interpreter.IfCount(), 0);
}

// The 600 nested Wiederhole overflow the stack of kStackSize, and each push past it drops the
// oldest entry. The innermost loop runs twice (Zahl 2), and its Bis lowers the top once. No other
// loop has a Bis, so the run ends there.
TEST_F(InterpreterTest, FullLoopStackForgetsItsOldestEntry) {
  Lines program(600, "Wiederhole");
  program.insert(program.end(), {"\tZahl + 1", "Bis Durchläufe = 2"});
  Load(program);
  RunProgram();
  EXPECT_EQ(interpreter.LoopTop(), Interpreter::kStackSize - 2);  // full, then one closed
  EXPECT_EQ(interpreter.Zahl(), 2);
}

// 600 passes would leave 600 entries; the stack stops at kStackSize by dropping its oldest. Zahl
// wraps to 600 mod 256 = 88, and it is always below 256, so the last pass writes it to the outputs
// too.
TEST_F(InterpreterTest, FullIfStackForgetsItsOldestEntry) {
  // The Wenn's EndeWenn is missing, so every pass leaves an entry behind.
  Load({"Wiederhole", "\tZahl + 1", "\tWenn Zahl < 256 Dann", "\t\tAusgänge = Zahl",
        "Bis Durchläufe = 600"});
  RunProgram();
  EXPECT_EQ(interpreter.IfCount(), Interpreter::kStackSize);
  EXPECT_EQ(interpreter.Zahl(), 600 % 256);
  EXPECT_EQ(devices.LastDigitalOut(), 600 % 256);
}

// Three steps run PROGRAMM and two statements, leaving Zahl 2 and the pointer at 3; the erase
// leaves two lines, so the next step finds its pointer past the end and ends the run.
TEST_F(InterpreterTest, LinesDeletedDuringTheRunEndIt) {
  Load({"Zahl + 1", "Zahl + 1", "Zahl + 1"});
  interpreter.SetLinePointer(0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(interpreter.InterpreterStep(host));
  program.Erase(2, program.LineCount() - 2);
  EXPECT_FALSE(interpreter.InterpreterStep(host));
  EXPECT_EQ(interpreter.Zahl(), 2);
}

// The jump of a failed "Wenn" lands on its block's closing line as the program is at
// the moment of the jump, after lines were inserted or deleted during the run.
TEST_F(InterpreterTest, JumpsFollowLinesEditedDuringTheRun) {
  const struct {
    const char* name;
    std::function<void(ProgramDocument&)> edit;
    Lines written;
  } cases[] = {
      {"inserted before the EndeWenn",
       [](ProgramDocument& p) {
         p.Insert(2, {" \tSchreibe x", " \tSchreibe y"});
       },
       {"B "}},
      {"inserted an else-part",
       [](ProgramDocument& p) {
         p.Insert(3, {" Sonst", " \tSchreibe c"});
       },
       {"C ", "B "}},
      {"deleted the then-part", [](ProgramDocument& p) { p.Erase(2, 1); }, {"B "}},
  };
  // The first step runs PROGRAMM, then the Wenn at index 1 fails (Zahl 0) and jumps. In the first
  // edit, inserting x and y moves the EndeWenn to index 5. In the second, an inserted Sonst stops
  // the jump, so c runs before the EndeWenn.
  for (const auto& c : cases) {
    host.output.clear();
    Load({"Wenn Zahl = 1 Dann", "\tSchreibe a", "EndeWenn", "Schreibe b"});
    interpreter.SetLinePointer(0);
    interpreter.InterpreterStep(host);  // "PROGRAMM"
    c.edit(program);
    while (interpreter.InterpreterStep(host)) {
    }
    EXPECT_EQ(host.output, c.written) << c.name;
    EXPECT_EQ(interpreter.IfCount(), 0) << c.name << ": the EndeWenn ran";
  }
}

// An empty document ends on the first step; with no line run, nothing is selected.
TEST_F(InterpreterTest, EmptyListEndsTheRun) {
  program.Replace({});
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_TRUE(host.selected.empty());
}

}  // namespace
}  // namespace tarvik
