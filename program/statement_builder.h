#pragma once
// The statement builder pages 0 to 10 of `PageControl2`: each page shows its statement
// words, one or two fields (found by their Tag), an "&OK" button and a help text; the
// loop and conditional pages hold the condition sub-pages `PageControl3` and
// `PageControl4`. "&OK", or Enter in any field, composes the line and inserts it into
// the program document; a double-click on a program line brings back its page.
#include <QObject>
#include <QString>
#include <string>

class QComboBox;
class QListWidget;
class QTabWidget;
class QWidget;

namespace tarvik {

struct BuilderPage;
class ProgramDocument;

class StatementBuilder : public QObject {
  Q_OBJECT

 public:
  // The pages go in front of the pages `PageControl2` already has (the "RUN" page).
  // Lines go into `program`, before the line selected in the visible list; the stored
  // list shows where the next one will go.
  StatementBuilder(QTabWidget* pageControl2, QListWidget* listBox1p, QListWidget* listBox1real,
                   ProgramDocument& program);

  void Button1pClick();
  // The key handler of every field; true when the key was Enter and has been used.
  bool ComboBox3KeyPress(int key);
  // Opens the page of the visible list's selected line and fills its fields from it.
  void EditLineInBuilder();

  // The field of `page` whose Tag is `tag`, or none.
  static QComboBox* Field(QWidget* page, int tag);

  QTabWidget* PageControl2;
  QTabWidget* PageControl3 = nullptr;
  QTabWidget* PageControl4 = nullptr;

 protected:
  // Passes the key presses of every field to ComboBox3KeyPress.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* MakePage(const BuilderPage& spec, const QString& name);
  QComboBox* MakeField(int tag, const BuilderPage& spec, QWidget* page);
  QWidget* MakeBlockPage(int kind, const QString& name);
  std::string Compose(int pageIndex) const;
  static void FillField(QComboBox* field, const std::string& word);

  QListWidget* ListBox1p;
  QListWidget* ListBox1real;
  ProgramDocument& program_;
};

}  // namespace tarvik
