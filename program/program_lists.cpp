#include "program/program_lists.h"

#include <QListWidget>
#include <QStringList>

namespace tarvik {

namespace {

// Lines [first, first + count) of the program, as stored and as shown.
struct ListTexts {
  QStringList stored;
  QStringList visible;
};

ListTexts Texts(const ProgramDocument& program, int first, int count) {
  ListTexts texts;
  texts.stored.reserve(count);
  texts.visible.reserve(count);
  for (int i = first; i < first + count; ++i) {
    texts.stored << QString::fromStdString(program.Line(i));
    texts.visible << QString(texts.stored.back()).replace('\t', "    ");
  }
  return texts;
}

}  // namespace

ProgramLists::ProgramLists(const ProgramDocument& program, QListWidget& stored,
                           QListWidget& visible)
    : program_(program), stored_(stored), visible_(visible) {}

void ProgramLists::RefreshProgramView() {
  const ListTexts texts = Texts(program_, 0, program_.LineCount());
  stored_.clear();
  stored_.addItems(texts.stored);
  visible_.clear();
  visible_.addItems(texts.visible);
}

void ProgramLists::LinesReplaced() {
  RefreshProgramView();
}

void ProgramLists::LinesInserted(int index, int count) {
  const ListTexts texts = Texts(program_, index, count);
  stored_.insertItems(index, texts.stored);
  visible_.insertItems(index, texts.visible);
}

void ProgramLists::LinesErased(int first, int count) {
  stored_.model()->removeRows(first, count);
  visible_.model()->removeRows(first, count);
}

}  // namespace tarvik
