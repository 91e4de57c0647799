#pragma once
// The program page's document as Qt string lists, as the widget tests write programs.
#include <QStringList>

#include "program/program_page.h"

namespace tarvik::testing {

inline QStringList StoredLines(const ProgramPage& page) {
  QStringList lines;
  for (const std::string& line : page.program().lines()) lines << QString::fromStdString(line);
  return lines;
}

inline void SetStoredLines(ProgramPage& page, const QStringList& lines) {
  ProgramDocument::Lines program;
  for (const QString& line : lines) program.push_back(line.toStdString());
  page.program().Replace(std::move(program));
}

}  // namespace tarvik::testing
