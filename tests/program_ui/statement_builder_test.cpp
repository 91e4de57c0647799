/*
 * Tests the statement builder pages of the program tab through the ProgramTabTest fixture: their
 * captions and order before the RUN page, each field's items and starting text, labels, OK
 * buttons, widths and length limits. Insert tests press OK on pages and condition sub-pages and
 * check where the generated line lands in the stored program, at what tab depth, and which row
 * becomes current. Edit tests double-click a line and check that the matching page comes back with
 * its fields filled from that line, while block lines open no page.
 */
#include "program/statement_builder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "program/language.h"
#include "program_tab_fixture.h"
#include "tests/program_ui/program_lines.h"

namespace tarvik {
namespace {

// The example program every window starts with; tests insert around its middle line.
const QStringList kExample = {"PROGRAMM", " Schreibe Hallo Welt, Analog A = A-Eingang", "ENDE."};

QStringList Items(const QComboBox* field) {
  QStringList items;
  for (int i = 0; i < field->count(); ++i) items << field->itemText(i);
  return items;
}

using BuilderPagesTest = ProgramTabTest;

TEST_F(BuilderPagesTest, PagesComeBeforeTheRunPageInOrder) {
  const QStringList captions = {"Ausgang",   "Ausgänge",           "Zahl",          "Warte",
                                "Uhr Start", "Uhr Stop",           "Neues Blatt",   "SignalTon",
                                "Schreibe",  "Wiederhole ... Bis", "Wenn ... Dann", "RUN"};
  // Twelve tabs: the eleven builder pages, then RUN at index 11, which is also the page shown
  // first.
  ASSERT_EQ(page.PageControl2->count(), captions.size());
  for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(page.PageControl2->tabText(i), captions[i]);
  EXPECT_EQ(page.PageControl2->widget(11), page.TabSheetRUN);
  EXPECT_EQ(page.PageControl2->currentWidget(), page.TabSheetRUN);
  QStringList conditions = {"Tastendruck", "Zahl",    "A-Eingang", "B-Eingang",
                            "Eingänge",    "Eingang", "Zeit",      "Durchläufe"};
  // PageControl3 has all eight conditions; PageControl4 has the same without Durchläufe, since the
  // last caption is dropped before the second pass.
  for (QTabWidget* subPages : {builder.PageControl3, builder.PageControl4}) {
    ASSERT_EQ(subPages->count(), conditions.size());
    for (int i = 0; i < conditions.size(); ++i) EXPECT_EQ(subPages->tabText(i), conditions[i]);
    conditions.removeLast();
  }
  EXPECT_EQ(builder.PageControl3->objectName(), "PageControl3");
  EXPECT_EQ(builder.PageControl4->objectName(), "PageControl4");
}

TEST_F(BuilderPagesTest, FieldsOfferTheirItemsAndStartContents) {
  // Each case names a page, a field tag (1 or 2), whether it is editable, its items and its
  // starting text; an editable field may start on a text that is not among its items, as 1, 255,
  // 128 and 2 do.
  const struct {
    QWidget* page;
    int tag;
    bool editable;
    QStringList items;
    QString start;
  } cases[] = {
      {BuilderPage(0), 1, false, {"0", "1", "2", "3", "4", "5", "6", "7", "Zufallswert"}, "0"},
      {BuilderPage(0), 2, false, {"O", "I", "T", "A", "P", "Zahl"}, "O"},
      {BuilderPage(1),
       1,
       true,
       {"OIOI", "Zahl", "Zufallswert", "Eingänge", "A-Eingang", "B-Eingang"},
       "OIOI"},
      {BuilderPage(2), 1, false, {"=", "+", "-", "/", "*", "&", "|", "~", "!", ">", "<"}, "="},
      {BuilderPage(2), 2, true, {"Zufallswert", "A-Eingang", "B-Eingang", "Eingänge"}, "1"},
      {BuilderPage(3), 1, true, {"1.0", "1.5", "2.0", "2.5", "3.0"}, "2.0"},
      {BuilderPage(8),
       1,
       true,
       {"Zahl", "Zufallswert", "Eingänge", "A-Eingang", "B-Eingang"},
       "Zahl"},
      {builder.PageControl3->widget(1), 1, false, {"=", "<", ">", "&", "|", "~"}, "="},
      {builder.PageControl3->widget(1),
       2,
       true,
       {"Zufallswert", "A-Eingang", "B-Eingang", "Eingänge"},
       "255"},
      {builder.PageControl4->widget(1),
       2,
       true,
       {"Zufallswert", "A-Eingang", "B-Eingang", "Eingänge"},
       "128"},
      {builder.PageControl4->widget(2), 1, false, {"=", "<", ">"}, "="},
      {builder.PageControl4->widget(2),
       2,
       true,
       {"Zufallswert", "A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang", "Eingänge"},
       "255"},
      {builder.PageControl3->widget(3),
       2,
       true,
       {"Zufallswert", "A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang", "Eingänge"},
       "255"},
      {builder.PageControl4->widget(3),
       2,
       true,
       {"Zufallswert", "A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang", "Eingänge"},
       "128"},
      {builder.PageControl4->widget(5), 1, false, {"0", "1", "2", "3", "4", "5", "6", "7"}, "0"},
      {builder.PageControl4->widget(5), 2, false, {"O", "I"}, "O"},
      {builder.PageControl3->widget(6), 1, false, {"=", ">", "<"}, "="},
      {builder.PageControl3->widget(6), 2, true, {"3", "4", "5"}, "3"},
      {builder.PageControl4->widget(6), 2, true, {"3", "4", "5"}, "2"},
      {builder.PageControl3->widget(7), 2, true, {"1", "2", "3", "4", "5", "6", "10"}, "10"},
  };
  for (const auto& c : cases) {
    const QComboBox* field = StatementBuilder::Field(c.page, c.tag);
    // A missing field ends the case before it is dereferenced, naming the page and tag.
    ASSERT_TRUE(field) << c.page->objectName().toStdString() << " " << c.tag;
    EXPECT_EQ(field->isEditable(), c.editable) << field->currentText().toStdString();
    EXPECT_EQ(Items(field), c.items);
    EXPECT_EQ(field->currentText(), c.start) << c.page->objectName().toStdString();
  }
}

TEST_F(BuilderPagesTest, PagesShowTheirWordsHelpAndOkButton) {
  // Label texts are collected in the order findChildren returns them.
  const auto labels = [](QWidget* shown) {
    QStringList texts;
    for (const QLabel* label : shown->findChildren<QLabel*>()) texts << label->text();
    return texts;
  };
  EXPECT_EQ(labels(BuilderPage(1)),
            (QStringList{"Ausgänge", " = ",
                         "Schalten aller 8 Digitalausgänge (Pins). Beispiele:\nAusgänge = OIOI "
                         "\nAusgänge = 15\nAusgänge = Zahl"}));
  EXPECT_EQ(labels(BuilderPage(6)), (QStringList{"Neues Blatt", "Löscht das Ausgabefenster"}));
  EXPECT_EQ(labels(builder.PageControl4->widget(0)), QStringList{"Tastendruck (Strg)"});
  EXPECT_EQ(labels(builder.PageControl3->widget(6)), (QStringList{"Zeit", "Sekunden"}));
  // Pages 0 to 8 have their own OK button; pages 9 and 10 hold condition sub-pages, each of which
  // must have one.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(BuilderPage(i)->findChild<QPushButton*>("ButtonOK")->text(), "&OK");
  for (QTabWidget* subPages : {builder.PageControl3, builder.PageControl4})
    for (int i = 0; i < subPages->count(); ++i)
      EXPECT_TRUE(subPages->widget(i)->findChild<QPushButton*>("ButtonOK"));
}

// A typed sentence needs room: the "Schreibe" field reaches from its word to the OK
// button and grows with the window; a field for values stays as wide as its items.
TEST_F(BuilderPagesTest, SchreibeFieldTakesTheWidthOfThePage) {
  form.show();
  form.ShowTab(Tab::kProgram);
  page.PageControl2->setCurrentIndex(8);
  QApplication::processEvents();
  QWidget* schreibe = BuilderPage(8);
  const QComboBox* text = StatementBuilder::Field(schreibe, 1);
  const QWidget* ok = schreibe->findChild<QPushButton*>("ButtonOK");
  const QWidget* word = schreibe->findChild<QLabel*>();
  // The field must take over half the page, and the gap from it to OK must equal the gap from the
  // word to it.
  EXPECT_GT(text->width(), schreibe->width() / 2);
  EXPECT_EQ(ok->x() - text->geometry().right(), text->x() - word->geometry().right());

  const int before = text->width();
  form.resize(form.width() + 100, form.height());
  QApplication::processEvents();
  // A window 100 pixels wider gives the field exactly 100 more; the value field on page 1 keeps
  // its size hint.
  EXPECT_EQ(text->width(), before + 100);
  page.PageControl2->setCurrentIndex(1);
  QApplication::processEvents();
  const QComboBox* value = StatementBuilder::Field(BuilderPage(1), 1);
  EXPECT_EQ(value->width(), value->sizeHint().width());
}

// No field may take a text longer than a program line can be.
TEST_F(BuilderPagesTest, EditableFieldsTakeNoMoreThanALineHolds) {
  int editable = 0;
  for (QComboBox* field : page.PageControl2->findChildren<QComboBox*>()) {
    if (!field->isEditable()) continue;
    ++editable;
    EXPECT_EQ(field->lineEdit()->maxLength(), kMaxLineChars) << field->currentText().toStdString();
  }
  // Fifteen editable fields in all, each limited to kMaxLineChars.
  EXPECT_EQ(editable, 15);
}

using InsertTest = ProgramTabTest;

TEST_F(InsertTest, StatementGoesBeforeTheSelectedLineNeverBeforePROGRAMM) {
  // With PROGRAMM selected the statement goes after it, at row 1, and the current row becomes 2.
  SelectVisible(0);
  OkOnPage(4);
  EXPECT_EQ(testing::StoredLines(page),
            (QStringList{"PROGRAMM", " Uhr Start", kExample[1], "ENDE."}));
  EXPECT_EQ(page.ListBox1p->currentRow(), 2);
  // Row 3 is ENDE.: each OK inserts before it and moves the current row down with it, to 5 after
  // two statements; the typed 2,5 is stored as 2.5.
  SelectVisible(3);
  OkOnPage(0, "3", "T");
  OkOnPage(3, "2,5");
  EXPECT_EQ(testing::StoredLines(page),
            (QStringList{"PROGRAMM", " Uhr Start", kExample[1], " Ausgang 3 = T",
                         " Warte 2.5 Sekunden", "ENDE."}));
  EXPECT_EQ(page.ListBox1p->currentRow(), 5);
  EXPECT_EQ(page.ListBox1real->currentRow(), 5);
}

TEST_F(InsertTest, WithNoSelectedLineTheStatementGoesBeforeENDE) {
  page.ListBox1p->clearSelection();
  OkOnPage(7);
  EXPECT_EQ(testing::StoredLines(page),
            (QStringList{"PROGRAMM", kExample[1], " SignalTon", "ENDE."}));
}

TEST_F(InsertTest, RefusedOperandInsertsNothing) {
  SelectVisible(2);
  // Ausgänge refuses 256, -1 and Hallo, and Zahl + refuses 1.5; none of them inserts a line or
  // shows a message.
  for (const char* operand : {"256", "-1", "Hallo"}) OkOnPage(1, operand);
  OkOnPage(2, "+", "1.5");
  EXPECT_EQ(testing::StoredLines(page), kExample);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(InsertTest, LoopThenTwoStatementsGoIntoTheBody) {
  SelectVisible(2);
  // Sub-page 7 of the loop is Durchläufe; the two statements that follow land in its body, one tab
  // deeper, and the visible list shows that tab as four blanks after the leading one.
  OkOnCondition(9, 7, "=", "10");
  OkOnPage(1, "Zahl");
  OkOnPage(2, "+", "1");
  EXPECT_EQ(testing::StoredLines(page),
            (QStringList{"PROGRAMM", kExample[1], " Wiederhole", " \tAusgänge = Zahl",
                         " \tZahl + 1", " Bis Durchläufe = 10", "ENDE."}));
  EXPECT_EQ(page.ListBox1p->item(3)->text(), "     Ausgänge = Zahl");
}

TEST_F(InsertTest, ConditionalNestsInsideALoopAtTheRightDepths) {
  SelectVisible(2);
  // Row 2 is ENDE.: the loop goes before it, the conditional into its body at one tab and Schreibe
  // an at two. Row 6 is then EndeWenn, so aus goes into the Sonst branch; row 8 is Bis, so the
  // second conditional follows the first inside the loop, and the current row ends on its Sonst
  // line, row 9.
  OkOnCondition(9, 0);
  OkOnCondition(10, 5, "4", "I");
  OkOnPage(8, "an");
  SelectVisible(6);
  OkOnPage(8, "aus");
  SelectVisible(8);
  OkOnCondition(10, 6, ">", "2,5");
  EXPECT_EQ(testing::StoredLines(page),
            (QStringList{"PROGRAMM", kExample[1], " Wiederhole", " \tWenn Eingang 4 = I Dann",
                         " \t\tSchreibe an", " \tSonst", " \t\tSchreibe aus", " \tEndeWenn",
                         " \tWenn Zeit > 2,5 Sekunden Dann", " \tSonst", " \tEndeWenn",
                         " Bis Tastendruck", "ENDE."}));
  EXPECT_EQ(page.ListBox1p->currentRow(), 9);
}

TEST_F(InsertTest, EnterInAListOrEditableFieldActsAsOk) {
  // Return on the fixed Ausgang field inserts a line from its starting values; keypad Enter in the
  // Schreibe line edit inserts Schreibe Zeit. A plain letter only types, and Enter adds no item to
  // the field's five.
  SelectVisible(2);
  page.PageControl2->setCurrentIndex(0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QCoreApplication::sendEvent(StatementBuilder::Field(BuilderPage(0), 2), &enter);
  page.PageControl2->setCurrentIndex(8);
  QComboBox* text = StatementBuilder::Field(BuilderPage(8), 1);
  text->setEditText("Zeit");
  QKeyEvent keypadEnter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, "\r");
  QCoreApplication::sendEvent(text->lineEdit(), &keypadEnter);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QCoreApplication::sendEvent(text->lineEdit(), &letter);
  EXPECT_EQ(testing::StoredLines(page),
            (QStringList{"PROGRAMM", kExample[1], " Ausgang 0 = O", " Schreibe Zeit", "ENDE."}));
  EXPECT_EQ(text->currentText(), "Zeitx");
  EXPECT_EQ(text->count(), 5);
}

using EditLineTest = ProgramTabTest;

TEST_F(EditLineTest, DoubleClickBringsBackThePageWithItsFields) {
  // Four statements go in from row 2 on, then fields on pages 0 and 1 are set to other values and
  // RUN is shown, so each double-click has to restore the fields from the line itself.
  SelectVisible(2);
  OkOnPage(0, "3", "T");
  OkOnPage(1, "OIOI");
  OkOnPage(3, "1,5");
  OkOnCondition(10, 1, "<", "7");
  page.PageControl2->setCurrentIndex(11);
  Fill(StatementBuilder::Field(BuilderPage(0), 1), "0");
  Fill(StatementBuilder::Field(BuilderPage(0), 2), "O");
  Fill(StatementBuilder::Field(BuilderPage(1), 1), "15");

  // The Warte line's 1,5 comes back as 1.5, and the example line at row 1 opens Schreibe with the
  // text listed; only cases with a second value check field 2.
  const struct {
    int row;
    int page;
    QString a, b;
  } cases[] = {
      {2, 0, "3", "T"},
      {3, 1, "OIOI", ""},
      {4, 3, "1.5", ""},
      {1, 8, "A-EINGANG", ""},
  };
  for (const auto& c : cases) {
    SelectVisible(c.row);
    page.ListBox1pDblClick();
    EXPECT_EQ(page.PageControl2->currentIndex(), c.page) << c.row;
    EXPECT_EQ(StatementBuilder::Field(BuilderPage(c.page), 1)->currentText(), c.a);
    if (!c.b.isEmpty()) {
      EXPECT_EQ(StatementBuilder::Field(BuilderPage(c.page), 2)->currentText(), c.b);
    }
  }
}

TEST_F(EditLineTest, BlockLinesOpenNoPage) {
  // The inserted Wenn block takes rows 2 to 4, with ENDE. at 5; neither its lines nor the frame
  // lines move the tab away from RUN at index 11.
  SelectVisible(2);
  OkOnCondition(10, 0);
  for (int row : {2, 3, 4, 0, 5}) {
    page.PageControl2->setCurrentIndex(11);
    SelectVisible(row);
    page.ListBox1pDblClick();
    EXPECT_EQ(page.PageControl2->currentIndex(), 11) << row;
  }
}

}  // namespace
}  // namespace tarvik
