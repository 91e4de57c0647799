// Keys on a shown window, through the toolkit's shortcut handling.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "program/program_page.h"
#include "tests/program_ui/program_lines.h"
#include "tests/ui/window_fixture.h"

namespace tarvik {
namespace {

// Shows the window on the program tab with the menu box checked, so keys reach the widgets through
// real focus while the program menu and its F5 shortcut are shown.
class ProgramKeysTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    page = form->programPage;
    form->PageControl1->setCurrentIndex(static_cast<int>(Tab::kProgram));
    page->CheckBoxMenu->setChecked(true);
    form->show();
    // The shortcut handling under test acts on the active window, so SetUp waits for activation
    // and stops the test if it never comes.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  ProgramPage* page = nullptr;
};

// The list takes F5 itself (on release), so the menu's F5 must not toggle as well.
TEST_F(ProgramKeysTest, F5TogglesOnceInTheListAndElsewhere) {
  // Each widget gets two presses; a doubled toggle would leave the button on Start after the first
  // press.
  for (QWidget* focus : std::initializer_list<QWidget*>{page->ListBox1p, page->Memo1p}) {
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F5);
    EXPECT_EQ(page->ButtonRUN->text(), "&Stop") << focus->objectName().toStdString();
    QTest::keyClick(focus, Qt::Key_F5);
    EXPECT_EQ(page->ButtonRUN->text(), "&Start") << focus->objectName().toStdString();
  }
}

TEST_F(ProgramKeysTest, DeleteKeyInTheListDeletesOnce) {
  testing::SetStoredLines(*page, {"PROGRAMM", " a", " b", "ENDE."});
  page->ListBox1p->setFocus();
  // Row 1 is the line a; a second deletion would take the line b as well.
  page->ListBox1p->setCurrentRow(1);
  QTest::keyClick(page->ListBox1p, Qt::Key_Delete);
  EXPECT_EQ(testing::StoredLines(*page), (QStringList{"PROGRAMM", " b", "ENDE."}));
}

}  // namespace
}  // namespace tarvik
