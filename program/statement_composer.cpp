/*
 * Turns builder field texts into program lines and program lines back into page and field texts.
 * Compose joins a page's prefix, fields, middle and suffix after cleaning and checking the fields;
 * the indentation helpers choose an inserted line's TABs; the key, page and word helpers reverse
 * the process for a double-clicked line.
 */
#include "program/statement_composer.h"

#include <algorithm>
#include <array>

#include "program/language.h"

namespace tarvik {

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A TAB would count as indentation and a line break would split the line in the file,
// so control characters a field may have got by pasting become blanks.
std::string SingleLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

std::string Compose(const BuilderPage& page, std::string a, std::string b) {
  a = SingleLine(std::move(a));
  b = SingleLine(std::move(b));
  const Composition& how = page.composition;
  // A decimal comma becomes a point: "1,5" gives "1.5". A field that fails IsValidOperand makes
  // the result empty; fields a page lacks are left out even if passed.
  if (how.commaToPoint) std::replace(a.begin(), a.end(), ',', '.');
  if (how.checkedField > 0 && !IsValidOperand(how.checkedField == 1 ? a : b)) return {};
  const std::size_t fields = page.fields.size();
  return how.prefix + (fields > 0 ? a : "") + how.middle + (fields > 1 ? b : "") + how.suffix;
}

}  // namespace

std::string ComposeStatement(int pageIndex, const std::string& a, const std::string& b) {
  if (pageIndex < 0 || pageIndex >= kLoopPage) return {};
  return Compose(StatementPages()[pageIndex], a, b);
}

std::string ComposeCondition(int kind, int subPage, const std::string& a, const std::string& b) {
  const std::vector<BuilderPage>& pages = ConditionPages(kind);
  if (subPage < 0 || subPage >= static_cast<int>(pages.size())) return {};
  return Compose(pages[subPage], a, b);
}

bool IsValidOperand(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "ZUFALLSWERT", "ZAHL", "A-EINGANG", "B-EINGANG", "C-EINGANG", "D-EINGANG"};
  const std::string upper = UpperAscii(text);
  if (std::find(kNames.begin(), kNames.end(), upper) != kNames.end()) return true;
  // Any text naming an input or output passes, so do "0" and integers 1 to 255; "256" fails. What
  // is left passes only if it consists of the letters O, I, T and X.
  if (Contains(upper, "EING") || Contains(upper, "AUSG") || upper == "0") return true;
  if (const std::optional<int> value = ParseInteger(upper)) return *value >= 1 && *value <= 255;
  return upper.find_first_not_of("OITX") == std::string::npos;
}

std::string InsertionIndent(const std::string& following) {
  // Each closing word found adds one level, since a bool counts as 1: a following "Bis ..." line
  // at depth 1 gives depth 2, so one blank and two TABs.
  const int depth = IndentDepth(following) + Contains(following, "Bis") +
                    Contains(following, "Sonst") + Contains(following, "EndeWenn");
  std::string indent = " ";
  indent.append(depth, '\t');
  return indent;
}

std::vector<std::string> BlockLines(int kind, const std::string& condition,
                                    const std::string& indent) {
  if (kind == kLoopPage) return {indent + "Wiederhole", indent + "Bis " + condition};
  return {indent + "Wenn " + condition + " Dann", indent + "Sonst", indent + "EndeWenn"};
}

std::string BuilderLineKey(std::string_view line) {
  while (!line.empty() && static_cast<unsigned char>(line.front()) <= 32) line.remove_prefix(1);
  return UpperAscii(line);
}

int FindBuilderPage(std::string_view key, const std::vector<std::string>& captions) {
  // The first match wins, so a caption that begins a later caption hides it.
  for (std::size_t i = 0; i < captions.size(); ++i)
    if (key.starts_with(UpperAscii(captions[i]))) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> FieldTextsFromLine(std::string_view key, const BuilderPage& page) {
  switch (page.fields.size()) {
    case 1: {
      // A statement word after the field ("Sekunden") is not the field's content.
      const std::string trailingWord = UpperAscii(page.composition.suffix);
      if (!trailingWord.empty() && key.ends_with(trailingWord))
        key.remove_suffix(trailingWord.size());
      return {LastWord(key)};
    }
    case 2:
      return {SecondWord(key), LastWord(key)};
    default:
      return {};
  }
}

std::string LastWord(std::string_view s) {
  const std::size_t blank = s.rfind(' ');
  // No blank, or only a leading one, gives an empty word; "A B C" gives "C".
  if (blank == std::string_view::npos || blank == 0) return {};
  return std::string(s.substr(blank + 1));
}

std::string SecondWord(std::string_view s) {
  const std::size_t blank = s.find(' ');
  if (blank == std::string_view::npos) return {};
  const std::size_t next = s.find(' ', blank + 1);
  // The text between the first and second blank: "A B C" gives "B", "A B" gives "B".
  return std::string(s.substr(blank + 1, next == std::string_view::npos ? next : next - blank - 1));
}

}  // namespace tarvik
