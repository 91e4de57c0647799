#pragma once
// The "&Programm" tab: the program document shown in a visible and a hidden stored
// list, the page control at the bottom (statement builder pages, then the "RUN" page
// with the output window and the run controls), the program menus, and the run timer's
// glue to the interpreter.
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "program/interpreter.h"
#include "program/program_document.h"

class QAction;
class QCheckBox;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class QWidget;

namespace tarvik {

class DeviceLayer;
class PageHost;
class ProgramFiles;
class ProgramHost;
class ProgramLists;
class StatementBuilder;

class ProgramPage : public QObject {
  Q_OBJECT

 public:
  // Programs measure and switch with `devices` (which also drives the LCD and the beep);
  // `TimerRun` steps them; `MenuItem2` is the main menu's program menu, which this
  // page fills.
  ProgramPage(PageHost& host, DeviceLayer& devices, QTimer& TimerRun, QMenu& MenuItem2,
              QWidget* tabSheet);
  ~ProgramPage() override;

  // ---- Operations for the builder pages and the program files ----------------------
  // The program document is the master: every change is made there, and the stored
  // list `ListBox1real` and the visible list `ListBox1p` follow it.
  ProgramDocument& program() { return program_; }
  const ProgramDocument& program() const { return program_; }
  // Rebuilds both lists from the document (each TAB shown as four blanks).
  void RefreshProgramView();
  // The window caption for a program file: "Tarvik - " and the name.
  void ShowProgramName(const QString& name);
  Interpreter& interpreter() { return interpreter_; }

  // Program file actions and the double-click editing of a line: completed by the
  // builder and file code. Until then loading accepts nothing and the rest does nothing.
  bool LoadProgramFile(const QString& path);
  // The program file text an experiment file `name` keeps, loaded as the file would be.
  bool LoadProgramText(const std::string& text, const QString& name);
  void OpenProgramClick();
  void SaveProgramClick();
  void EditLineInBuilder();

  // The main window shows MenuItem2 on this tab exactly while "Men&ü" is ticked.
  bool MenuWanted() const { return menuWanted_; }
  // True from the start of a run to its end; ButtonRUN shows it ("&Stop" / "&Start").
  bool IsRunning() const { return running_; }

  // ---- Handlers ---------------------------------------------------------------------
  void ButtonRUNClick();
  void MenuItemRUNClick();
  void TimerRunTimer();
  void Slider1Change();
  void CheckBox2pChange();
  void CheckBoxMenuChange();
  void MenuItem1Click();
  void MenuClearClick();
  void ListBox1pKeyUp(int key);
  void ListBox1pDblClick();
  void ListBox1realClick();
  void MenuItemXClick();
  void DeleteProgramLines();

  // The builder pages 0..10 of PageControl2, and the file dialogs with saving and loading.
  StatementBuilder* builder = nullptr;
  ProgramFiles* files = nullptr;

  // ---- Controls ---------------------------------------------------------------------
  QListWidget* ListBox1p = nullptr;
  QListWidget* ListBox1real = nullptr;
  // Builder pages take indices 0..10; they are inserted before TabSheetRUN.
  QTabWidget* PageControl2 = nullptr;
  QWidget* TabSheetRUN = nullptr;
  QPlainTextEdit* Memo1p = nullptr;
  QPushButton* ButtonRUN = nullptr;
  QCheckBox* CheckBox2p = nullptr;
  QSlider* Slider1 = nullptr;
  QCheckBox* CheckBoxMenu = nullptr;
  QMenu* PopupMenu1 = nullptr;
  // Entries of the pop-up menu, in menu order.
  QAction* PopupDelete = nullptr;  // "Zeile löschen"
  QAction* PopupOpen = nullptr;    // "Öffnen..."
  QAction* PopupSave = nullptr;    // "Speichern..."
  QAction* PopupClear = nullptr;   // "Alles löschen"
  QAction* MenuItemRUN = nullptr;  // "START/STOP": shows the RUN page first
  // Entries of the main menu's MenuItem2, in menu order.
  QAction* MenuItem1 = nullptr;  // "&Zeile löschen"
  QAction* MenuOpen = nullptr;   // "Ö&ffnen..."
  QAction* MenuSave = nullptr;   // "&Speichern..."
  QAction* MenuClear = nullptr;  // "Alles löschen   "
  QAction* MenuRUN = nullptr;    // "START/STOP"
  QAction* MenuItemX = nullptr;  // "Erweitert", hidden

  // Step intervals of the "Delay" positions 0..7, in milliseconds.
  static constexpr int kDelayMs[] = {1, 10, 20, 50, 100, 200, 500, 1000};
  // The output window keeps this many of the latest lines, so a program writing on
  // every pass through a whole lesson does not fill the memory.
  static constexpr int kOutputWindowLines = 5000;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateLists(QWidget* tab);
  void CreateRunPage();
  void CreatePopupMenu();
  void CreateMainMenuEntries();
  void StartRun();
  void StopRun();
  void SelectOnly(int row);
  struct MenuEntry;
  void AddMenuEntries(QMenu* menu, const MenuEntry* entries, int count);

  PageHost& host_;
  QTimer& timerRun_;
  QMenu& menuItem2_;
  ProgramDocument program_;
  Interpreter interpreter_;
  std::unique_ptr<ProgramHost> programHost_;
  std::unique_ptr<ProgramLists> lists_;  // made with the list controls
  bool running_ = false;
  bool menuWanted_ = false;
};

}  // namespace tarvik
