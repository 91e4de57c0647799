/*
 * Builds, once each, the tables that describe the builder's statement pages and the condition
 * sub-pages of a loop and of a conditional. A page holds its caption, a row of labels and field
 * slots, its fields with their choices and start contents, the pieces of its statement text, and
 * help lines. In the row, labels carry tag 0 and Field(1) and Field(2) sit in the order of the
 * page's fields. The tables are function-local statics, built on first use and returned by
 * reference.
 */
#include "program/builder_pages.h"

namespace tarvik {

namespace {

using Items = std::vector<std::string>;

const Items kOutputs = {"0", "1", "2", "3", "4", "5", "6", "7", "Zufallswert"};
const Items kInputNumbers = {"0", "1", "2", "3", "4", "5", "6", "7"};
const Items kNumberOperators = {"=", "+", "-", "/", "*", "&", "|", "~", "!", ">", "<"};
const Items kNumberComparisons = {"=", "<", ">", "&", "|", "~"};
const Items kComparisons = {"=", "<", ">"};
const Items kTimeComparisons = {"=", ">", "<"};
const Items kNumberOperands = {"Zufallswert", "A-Eingang", "B-Eingang", "Eingänge"};
const Items kInputOperands = {"Zufallswert", "A-Eingang", "B-Eingang",
                              "C-Eingang",   "D-Eingang", "Eingänge"};

// Gives a non-editable field starting at the first item. The first item is copied before the list
// is moved from, and items must not be empty, since front() on an empty vector is undefined.
BuilderField List(Items items) {
  std::string first = items.front();
  return {false, std::move(items), std::move(first)};
}

BuilderField Editable(Items items, std::string start) {
  return {true, std::move(items), std::move(start)};
}

// Same as Editable plus a fourth member set to true; among these pages only Schreibe uses it.
BuilderField Text(Items items, std::string start) {
  return {true, std::move(items), std::move(start), true};
}

RowPart Label(std::string text) {
  return {0, std::move(text)};
}
RowPart Field(int tag) {
  return {tag, {}};
}

// A page without fields whose statement text is its caption.
BuilderPage Fixed(const std::string& caption, std::vector<std::string> help) {
  // Has one label, no fields and no help beyond the given lines.
  return {caption, {Label(caption)}, {}, {caption, "", ""}, std::move(help)};
}

// A statement page that only hosts condition sub-pages.
BuilderPage BlockPage(std::string caption) {
  // Has only a caption; its row, fields, statement text and help are all empty.
  return {std::move(caption), {}, {}, {}, {}};
}

// The condition sub-pages "Zahl", "A-Eingang", "B-Eingang", "Eingänge" and "Durchläufe":
// the quantity, an operator and an operand that must be valid.
BuilderPage Comparison(const std::string& quantity, const Items& operators, BuilderField operand) {
  // Field 1 is a fixed list of operators starting at the first one, and field 2 is the given
  // operand. The statement text starts with the quantity and a space, and a space separates the
  // two fields.
  return {quantity,
          {Label(quantity), Field(1), Field(2)},
          {List(operators), std::move(operand)},
          {quantity + " ", " ", "", 2},
          {}};
}

std::vector<BuilderPage> MakeStatementPages() {
  return {
      {"Ausgang",
       {Label("Ausgang"), Field(1), Label(" = "), Field(2)},
       {List(kOutputs), List({"O", "I", "T", "A", "P", "Zahl"})},
       {"Ausgang ", " = ", "", 0},
       {"Schalten eines Digitalausgangs (Pin), z. B.:", "Ausgang 0 = O",
        "Ausgang Zufallswert = T"}},
      {"Ausgänge",
       {Label("Ausgänge"), Label(" = "), Field(1)},
       {Editable({"OIOI", "Zahl", "Zufallswert", "Eingänge", "A-Eingang", "B-Eingang"}, "OIOI")},
       {"Ausgänge = ", "", "", 1},
       {"Schalten aller 8 Digitalausgänge (Pins). Beispiele:", "Ausgänge = OIOI ", "Ausgänge = 15",
        "Ausgänge = Zahl"}},
      {"Zahl",
       {Label("Zahl"), Field(1), Field(2)},
       {List(kNumberOperators), Editable(kNumberOperands, "1")},
       {"Zahl ", " ", "", 2},
       {"Numerische Berechnung. Beispiele:", "Zahl = 255", "Zahl + 5", "Zahl / 2"}},
      {"Warte",
       {Label("Warte"), Field(1), Label("Sekunden")},
       {Editable({"1.0", "1.5", "2.0", "2.5", "3.0"}, "2.0")},
       {"Warte ", "", " Sekunden", 0, true},
       {"Programmverzögerung. Beispiele:", "Warte 5 Sekunden", "Warte 2,5 Sekunden"}},
      Fixed("Uhr Start", {"Startet die Zeitaufnahme (Interner Zeitgeber).",
                          "Abfrage mit Wenn Zeit ...", "Ausgabe mit Schreibe Zeit"}),
      Fixed("Uhr Stop",
            {"Stoppt Zeitaufnahme", "Abfrage mit Wenn Zeit ...", "Ausgabe mit Schreibe Zeit"}),
      Fixed("Neues Blatt", {"Löscht das Ausgabefenster"}),
      Fixed("SignalTon", {"Wiedergabe eines Standard-Signals (Beep)"}),
      {"Schreibe",
       {Label("Schreibe"), Field(1)},
       {Text({"Zahl", "Zufallswert", "Eingänge", "A-Eingang", "B-Eingang"}, "Zahl")},
       {"Schreibe ", "", "", 0},
       {"Schreibt in das Ausgabefenster, z. B.:", "Schreibe Zeit", "Schreibe A-Eingang",
        "Schreibe Es geht mir sehr gut!"}},
      BlockPage("Wiederhole ... Bis"),
      BlockPage("Wenn ... Dann"),
  };
}

// The loop's and the conditional's sub-pages differ only in some start contents and in
// the pass count, which only a loop has.
std::vector<BuilderPage> MakeConditionPages(bool loop) {
  // The loop's Zahl and B-Eingang operands start at 255 and the conditional's at 128; Zeit
  // likewise starts at 3 or 2.
  const std::string middle = loop ? "255" : "128";
  std::vector<BuilderPage> pages = {
      {"Tastendruck", {Label("Tastendruck (Strg)")}, {}, {"Tastendruck", "", ""}, {}},
      Comparison("Zahl", kNumberComparisons, Editable(kNumberOperands, middle)),
      Comparison("A-Eingang", kComparisons, Editable(kInputOperands, "255")),
      Comparison("B-Eingang", kComparisons, Editable(kInputOperands, middle)),
      Comparison("Eingänge", kComparisons, Editable(kInputOperands, "255")),
      {"Eingang",
       {Label("Eingang"), Field(1), Label("="), Field(2)},
       {List(kInputNumbers), List({"O", "I"})},
       {"Eingang ", " = ", "", 0},
       {}},
      {"Zeit",
       {Label("Zeit"), Field(1), Field(2), Label("Sekunden")},
       {List(kTimeComparisons), Editable({"3", "4", "5"}, loop ? "3" : "2")},
       {"Zeit ", " ", " Sekunden", 0},
       {}},
  };
  // Appended last, so only the loop's list has Durchläufe and the shared pages keep the same
  // indices in both lists.
  if (loop)
    pages.push_back(Comparison("Durchläufe", kTimeComparisons,
                               Editable({"1", "2", "3", "4", "5", "6", "10"}, "10")));
  return pages;
}

}  // namespace

const std::vector<BuilderPage>& StatementPages() {
  // Function statics are initialised once, even under concurrent first calls, and the reference
  // stays valid for the rest of the program.
  static const std::vector<BuilderPage> pages = MakeStatementPages();
  return pages;
}

const std::vector<BuilderPage>& ConditionPages(int kind) {
  static const std::vector<BuilderPage> loopPages = MakeConditionPages(true);
  static const std::vector<BuilderPage> conditionalPages = MakeConditionPages(false);
  // Any kind other than kLoopPage gets the conditional's pages; both lists are built on the first
  // call, whichever is asked for.
  return kind == kLoopPage ? loopPages : conditionalPages;
}

}  // namespace tarvik
