#pragma once
// The builder pages as data: for every statement page and every condition sub-page its
// caption, the row of statement words and fields, the fields' items and start contents,
// how its fields compose the statement text, and its help text. The widgets are built
// from these tables, and the composition reads them too, so each page is described once.
#include <string>
#include <vector>

namespace tarvik {

// A field offers its items; an editable field also accepts any typed text.
struct BuilderField {
  bool editable = false;
  std::vector<std::string> items;
  std::string start;  // contents after the window has been created
  // A field for whole sentences takes the width its row leaves; the others are as wide
  // as their items.
  bool wide = false;
};

// One element of a page's row, left to right: a statement word, or field 1 or 2.
struct RowPart {
  int tag = 0;  // 0 for a label, else the field's Tag
  std::string label;
};

// The statement text is prefix + a + middle + b + suffix, a and b the texts of the Tag 1
// and Tag 2 fields (missing fields give nothing).
struct Composition {
  std::string prefix;
  std::string middle;
  std::string suffix;
  int checkedField = 0;       // the field that must hold a valid operand, 0 for none
  bool commaToPoint = false;  // every comma in field 1 becomes a decimal point
};

struct BuilderPage {
  std::string caption;
  std::vector<RowPart> row;
  std::vector<BuilderField> fields;  // fields[0] has Tag 1, fields[1] Tag 2
  Composition composition;
  std::vector<std::string> help;  // one entry per line of the help label
};

// Indexes of the statement pages that hold the condition sub-pages instead of fields;
// they are also the two kinds of block `InsertProgramBlock` inserts.
inline constexpr int kLoopPage = 9;
inline constexpr int kConditionalPage = 10;

// Pages 0 to 10 of `PageControl2`, in order ("Wiederhole ... Bis" and "Wenn ... Dann"
// carry no fields of their own).
const std::vector<BuilderPage>& StatementPages();

// The condition sub-pages of the loop (`PageControl3`, eight pages) or of the
// conditional (`PageControl4`, seven pages: no "Durchläufe"), for kind 9 or 10.
const std::vector<BuilderPage>& ConditionPages(int kind);

}  // namespace tarvik
