#include "program/program_lists.h"

#include <QHash>
#include <QListWidget>
#include <QStringList>
#include <QStyledItemDelegate>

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

// The list asks for an item's size whenever it marks or scrolls to a line, and the
// toolkit lays the item's text out anew each time: in a long program that was most of
// a step's time. A line's size depends only on its text and the font, so it is worked
// out once.
class ProgramLists::SizeCache : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (option.font != font_) {
      sizes_.clear();
      font_ = option.font;
    }
    const QString text = index.data().toString();
    const auto known = sizes_.constFind(text);
    if (known != sizes_.constEnd()) return *known;
    return sizes_[text] = QStyledItemDelegate::sizeHint(option, index);
  }
  // Sizes of lines no longer shown are forgotten when the whole program changes.
  void Forget() { sizes_.clear(); }

 private:
  mutable QFont font_;
  mutable QHash<QString, QSize> sizes_;
};

ProgramLists::ProgramLists(const ProgramDocument& program, QListWidget& stored,
                           QListWidget& visible)
    : program_(program), stored_(stored), visible_(visible), sizes_(new SizeCache(&visible)) {
  visible_.setItemDelegate(sizes_);
}

void ProgramLists::RefreshProgramView() {
  const ListTexts texts = Texts(program_, 0, program_.LineCount());
  sizes_->Forget();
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
