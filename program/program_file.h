#pragma once
// Program files: a fixed nine-line header, then the stored program lines exactly as the
// stored list holds them (leading blank and TABs included), each ended by a line feed.
// The loader knows a file only by the start of its first line and takes everything from
// the line "PROGRAMM" on.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

using ProgramLines = std::vector<std::string>;

// Limits of a program file as the saver writes it, its header included. The saver checks
// them on what it writes, so that every program saved opens again; the loader checks them
// on the text the saver would write for the program it reads (the saver's header in place
// of the file's own, line feeds, UTF-8), so that every program that opens can be saved
// back. The size counts characters: a Windows-1252 file has one byte for each, and grows
// when it is saved as UTF-8. A program a pupil composes line by line stays far below; a
// huge file would freeze the window.
inline constexpr std::size_t kMaxProgramFileChars = 1 << 20;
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
  // The file was no valid UTF-8 and has been read as Windows-1252 (the encoding of
  // older files, a superset of Latin-1); `lines` hold its text as UTF-8.
  bool readAsWindows1252 = false;
};

// Reads a program file; a file beyond a limit is refused with a message that names the
// limit, and one with an overlong line names that line.
ProgramFileRead ReadProgramFile(const std::string& path);

// Replaces `path` as a whole (device/atomic_file.h), so a failed save leaves an earlier
// file of that name whole; a program beyond the limits is refused before anything is
// written. Returns an empty text on success, else the message for the user.
std::string WriteProgramFile(const std::string& path, const ProgramLines& lines);

}  // namespace tarvik
