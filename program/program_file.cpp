#include "program/program_file.h"

#include "device/atomic_file.h"
#include "device/regular_file.h"
#include "program/language.h"

namespace tarvik {

namespace {

// Written the same into every file; the loader never reads the values back.
constexpr const char* kHeader[] = {
    "[RuVi]",  "Datei=",       "Datum=",       "Klasse=", "Info=",
    "Delay=0", "Version=1.10", "Autor=Tarvik", "Line=10",
};
constexpr std::string_view kFirstLine = "PROGRAMM";
constexpr std::string_view kLastLine = "ENDE.";
// A character takes at most four bytes in UTF-8: a longer file has more characters than a
// program file may have, and is not read on.
constexpr std::size_t kMaxProgramFileBytes = 4 * kMaxProgramFileChars;

// The lead bytes of UTF-8 sequences, with the range their second byte must lie in, which
// excludes overlong forms, surrogates and code points beyond U+10FFFF.
struct Utf8Lead {
  unsigned char first, last;
  std::size_t length;
  unsigned char secondLow, secondHigh;
};
constexpr Utf8Lead kUtf8Leads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// Windows-1252 bytes 0x80..0x9F; above them it is Latin-1, one code point per byte. The
// five bytes it leaves undefined keep their C1 control code point, as web browsers do,
// so that no byte of a file is lost.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const Utf8Lead* kind = nullptr;
    for (const Utf8Lead& candidate : kUtf8Leads)
      if (lead >= candidate.first && lead <= candidate.last) kind = &candidate;
    if (!kind || text.size() - i < kind->length) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < kind->secondLow || second > kind->secondHigh) return false;
    for (std::size_t k = 2; k < kind->length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += kind->length;
  }
  return true;
}

// Every character of Windows-1252 lies below U+10000: two or three UTF-8 bytes.
void AppendUtf8(std::string& text, char16_t c) {
  if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
  } else {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
  }
  text += static_cast<char>(0x80 | (c & 0x3F));
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 4);
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80)
      text += byte;
    else
      AppendUtf8(text, b < 0xA0 ? kWindows1252High[b - 0x80] : b);
  }
  return text;
}

// Calls `take` for every line of `text`; see SplitLines.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    take(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) take(text.substr(start));
}

std::string TooLargeReason() {
  return "sie ist zu groß für ein Programm (höchstens " + std::to_string(kMaxProgramFileChars) +
         " Zeichen)";
}

// Why the whole text of a program file breaks a limit; empty when it keeps them all.
std::string LimitProblem(std::string_view text) {
  if (static_cast<std::size_t>(CharCount(text)) > kMaxProgramFileChars) return TooLargeReason();
  std::size_t lines = 0;
  std::size_t firstLongLine = 0;
  ForEachLine(text, [&](std::string_view line) {
    ++lines;
    if (firstLongLine == 0 && CharCount(line) > kMaxLineChars) firstLongLine = lines;
  });
  if (lines > kMaxProgramFileLines)
    return "sie hat zu viele Zeilen für ein Programm (höchstens " +
           std::to_string(kMaxProgramFileLines) + " Zeilen)";
  if (firstLongLine != 0)
    return "Zeile " + std::to_string(firstLongLine) + " ist länger als " +
           std::to_string(kMaxLineChars) + " Zeichen";
  return {};
}

std::string LoadFailure(const std::string& path, const std::string& reason) {
  return "Die Datei \"" + path + "\" kann nicht geladen werden: " + reason + ".";
}

ProgramFileRead Failed(std::string message) {
  ProgramFileRead result;
  result.message = std::move(message);
  return result;
}

std::string HeaderText() {
  std::string text;
  for (const char* line : kHeader) (text += line) += '\n';
  return text;
}

// The text the saver writes for the program in `content`: its header, then every line
// from "PROGRAMM" on, each ended by a line feed. A file cut off before its "ENDE." gets
// that frame line back, so the list always keeps both frame lines. Empty when no line is
// "PROGRAMM".
std::string SavedText(std::string_view content) {
  std::string program;
  bool inProgram = false;
  bool hasEnd = false;
  ForEachLine(content, [&](std::string_view line) {
    inProgram = inProgram || line == kFirstLine;
    if (!inProgram) return;
    hasEnd = hasEnd || line == kLastLine;
    (program += line) += '\n';
  });
  if (!inProgram) return {};
  if (!hasEnd) (program += kLastLine) += '\n';
  return HeaderText() + program;
}

}  // namespace

std::string ProgramFileText(const ProgramLines& lines) {
  std::string text = HeaderText();
  for (const std::string& line : lines) (text += line) += '\n';
  return text;
}

ProgramLines SplitLines(std::string_view text) {
  ProgramLines lines;
  ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

bool IsProgramFileStart(std::string_view firstLine) {
  return firstLine.starts_with("[Ru") || firstLine.starts_with("[Do");
}

ProgramFileRead ReadProgramFile(const std::string& path) {
  std::string content;
  const FileProblem problem = ReadRegularFile(path, kMaxProgramFileBytes, content);
  const bool tooLarge = problem.kind == FileProblem::Kind::TooLarge;
  if (problem && !tooLarge) return Failed(LoadFailure(path, FileProblemText(problem)));
  if (!IsProgramFileStart(content)) return {ProgramFileRead::Status::NotAProgram, {}, {}};
  if (tooLarge) return Failed(LoadFailure(path, TooLargeReason()));

  const bool windows1252 = !IsUtf8(content);
  if (windows1252) content = Windows1252ToUtf8(content);
  const std::string saved = SavedText(content);
  if (saved.empty())
    return Failed(LoadFailure(path, "sie enthält kein Programm (keine Zeile \"PROGRAMM\")"));
  if (const std::string limit = LimitProblem(saved); !limit.empty())
    return Failed(LoadFailure(path, limit));
  ProgramLines lines = SplitLines(saved);
  lines.erase(lines.begin(), lines.begin() + std::size(kHeader));
  return {ProgramFileRead::Status::Loaded, std::move(lines), {}, windows1252};
}

std::string WriteProgramFile(const std::string& path, const ProgramLines& lines) {
  const std::string text = ProgramFileText(lines);
  if (const std::string limit = LimitProblem(text); !limit.empty())
    return SaveFailureText(path, limit);
  if (const FileProblem problem = ReplaceFile(path, text))
    return SaveFailureText(path, FileProblemText(problem));
  return {};
}

}  // namespace tarvik
