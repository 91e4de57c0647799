#pragma once
// Program files: a fixed nine-line header, then the stored program lines exactly as the
// stored list holds them (leading blank and TABs included), each ended by a line feed.
// The loader knows a file only by the start of its first line and takes everything from
// the line "PROGRAMM" on.
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

using ProgramLines = std::vector<std::string>;

// Files larger than this, or with more lines, are refused: a program a pupil composes
// line by line stays far below, and loading a huge file would freeze the window.
inline constexpr long kMaxProgramFileBytes = 1 << 20;
inline constexpr std::size_t kMaxProgramFileLines = 20000;

// The whole file content for `lines`.
std::string ProgramFileText(const ProgramLines& lines);

// Splits at line feed, carriage return plus line feed, or carriage return alone; a line
// break at the very end does not start another line.
ProgramLines SplitLines(std::string_view text);

// True when a first line marks a program file: "[Ru" (what the saver writes, "[RuVi]")
// or "[Do" (older files), case-sensitive, at the very start.
bool IsProgramFileStart(std::string_view firstLine);

struct ProgramFileRead {
  enum class Status {
    Loaded,       // `lines` holds the program from "PROGRAMM" on
    NotAProgram,  // the first line marks no program file: ignored without a message
    Failed,       // `message` tells the user which file and why
  };
  Status status = Status::Failed;
  ProgramLines lines;
  std::string message;
};

ProgramFileRead ReadProgramFile(const std::string& path);

// Writes through a temporary file in the same directory that then replaces `path`, so
// a failed save leaves an earlier file of that name whole. Returns an empty text on
// success, else the message for the user.
std::string WriteProgramFile(const std::string& path, const ProgramLines& lines);

}  // namespace tarvik
