/*
 * Checks that InstallGermanToolkitTexts loads German toolkit texts into the given QTranslator, so
 * standard buttons and Qt's own file dialog show German captions. It also checks that a directory
 * without catalogues makes it return false and leaves the texts as they were.
 */
#include "ui/german_toolkit_texts.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

namespace tarvik {
namespace {

// Builds a new button box on each call, so the caption reflects whichever translator is installed
// at that moment.
std::string CancelText() {
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text().toStdString();
}

// Needs Debian's qt6-translations-l10n, which the set-up installs.
TEST(GermanToolkitTextsTest, StandardButtonsAndDialogsSpeakGerman) {
  QTranslator german;
  ASSERT_TRUE(InstallGermanToolkitTexts(german)) << "qt6-translations-l10n not installed?";
  EXPECT_EQ(CancelText(), "Abbrechen");
  QFileDialog dialog;
  // Only the widget-based dialog has the lookInLabel child that findChild looks for.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
  ASSERT_NE(lookIn, nullptr);
  EXPECT_EQ(lookIn->text().toStdString(), "Suchen in:");
}

TEST(GermanToolkitTextsTest, WithoutTranslationsTheToolkitKeepsItsOwnTexts) {
  // Captured before the failed install, so the comparison shows nothing changed.
  const std::string english = CancelText();
  QTemporaryDir empty;
  QTranslator german;
  // The fresh temporary directory holds no catalogues, so loading fails.
  EXPECT_FALSE(InstallGermanToolkitTexts(german, empty.path()));
  EXPECT_EQ(CancelText(), english);
}

}  // namespace
}  // namespace tarvik
