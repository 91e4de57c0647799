/*
 * Builds a main window on a fake clock and a device layer with no I²C bus, then binds its program
 * page, statement builder and file handler by reference. Messages the form would show go into
 * messages through its showMessage hook, so tests can check that none appeared. The helpers choose
 * a builder page or condition sub-page, fill its first and second fields and press that page's OK
 * button.
 */
#pragma once
// A main window with its program tab, whose message boxes are collected instead of shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "device/device_layer.h"
#include "program/program_files.h"
#include "program/program_page.h"
#include "program/statement_builder.h"
#include "tests/device/fake_clock.h"
#include "ui/main_window.h"

namespace tarvik {

class ProgramTabTest : public ::testing::Test {
 protected:
  explicit ProgramTabTest(const QStringList& arguments = {})
      : form(devices, arguments),
        page(*form.programPage),
        builder(*page.builder),
        files(*page.files) {
    form.showMessage = [this](const QString& text) { messages << text; };
  }

  void SelectVisible(int row) {
    page.ListBox1p->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  }
  QWidget* BuilderPage(int index) const { return page.PageControl2->widget(index); }
  // Fills the fields of the shown builder page (or condition sub-page) and presses its OK.
  void Ok(QWidget* shown, const QString& a = {}, const QString& b = {}) {
    Fill(StatementBuilder::Field(shown, 1), a);
    Fill(StatementBuilder::Field(shown, 2), b);
    shown->findChild<QPushButton*>("ButtonOK")->click();
  }
  void OkOnPage(int index, const QString& a = {}, const QString& b = {}) {
    page.PageControl2->setCurrentIndex(index);
    Ok(BuilderPage(index), a, b);
  }
  void OkOnCondition(int kind, int subPage, const QString& a = {}, const QString& b = {}) {
    page.PageControl2->setCurrentIndex(kind);
    // Kind 9 takes its conditions from PageControl3; every other kind uses PageControl4.
    QTabWidget* subPages = kind == 9 ? builder.PageControl3 : builder.PageControl4;
    subPages->setCurrentIndex(subPage);
    Ok(subPages->currentWidget(), a, b);
  }
  static void Fill(QComboBox* field, const QString& text) {
    if (!field) return;
    // An editable field takes the text as typed; a fixed one selects the matching item, and a text
    // it lacks leaves no item selected.
    if (field->isEditable())
      field->setEditText(text);
    else
      field->setCurrentIndex(field->findText(text));
  }

  // Declared before form, so the clock and device layer exist when the form is built from them.
  testing::FakeClock clock;
  DeviceLayer devices{clock, std::make_unique<NoI2cBus>()};
  TForm1 form;
  ProgramPage& page;
  StatementBuilder& builder;
  ProgramFiles& files;
  QStringList messages;
};

}  // namespace tarvik
