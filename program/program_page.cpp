/*
 * Builds the program tab and drives a run. The constructor creates the two program lists with
 * their ProgramLists observer, the RUN page with its controls, the statement builder, the file
 * commands and both menus, then loads an example program. The order matters because each later
 * step uses widgets an earlier one made. Edits go through program_, whose observer keeps both
 * lists in step row by row. A run is a chain of timer steps: StartRun rewinds the interpreter and
 * enables timerRun_, and each timeout executes one interpreter step and restarts the timer until a
 * step reports the end.
 */
#include "program/program_page.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "device/device_layer.h"
#include "pages/flow_tab_widget.h"
#include "pages/make_widget.h"
#include "pages/page_host.h"
#include "pages/timers.h"
#include "program/program_editing.h"
#include "program/program_files.h"
#include "program/program_host.h"
#include "program/program_lists.h"
#include "program/statement_builder.h"

namespace tarvik {

namespace {

const char* const kExampleProgram[] = {"PROGRAMM", " Schreibe Hallo Welt, Analog A = A-Eingang",
                                       "ENDE."};
const QString kStartCaption = "&Start";
const QString kStopCaption = "&Stop";

}  // namespace

ProgramPage::ProgramPage(PageHost& host, DeviceLayer& devices, QTimer& TimerRun, QMenu& MenuItem2,
                         QWidget* tabSheet)
    : QObject(tabSheet),
      host_(host),
      timerRun_(TimerRun),
      menuItem2_(MenuItem2),
      interpreter_(devices, program_),
      programHost_(std::make_unique<ProgramHost>(host, devices, *this)) {
  // CreateLists makes ListBox1p, ListBox1real and PageControl2, which CreateRunPage, the builder
  // and the popup menu all use, so it must come first.
  CreateLists(tabSheet);
  CreateRunPage();
  builder = new StatementBuilder(PageControl2, ListBox1p, ListBox1real, program_);
  files = new ProgramFiles(host_, *this, tabSheet->window());
  CreatePopupMenu();
  CreateMainMenuEntries();
  connect(&timerRun_, &QTimer::timeout, this, &ProgramPage::TimerRunTimer);

  // The example program, ready to run.
  program_.Replace({std::begin(kExampleProgram), std::end(kExampleProgram)});
  SelectOnly(1);
  interpreter_.SetLinePointer(0);
}

ProgramPage::~ProgramPage() = default;

// ---- building the tab ----------------------------------------------------------------

void ProgramPage::CreateLists(QWidget* tab) {
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  ListBox1p = Make<QListWidget>(tab, "ListBox1p");
  ListBox1p->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1p->setContextMenuPolicy(Qt::CustomContextMenu);
  ListBox1p->installEventFilter(this);
  connect(ListBox1p, &QListWidget::itemDoubleClicked, this, &ProgramPage::ListBox1pDblClick);
  connect(ListBox1p, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(ListBox1p->viewport()->mapToGlobal(at)); });
  layout->addWidget(ListBox1p, 1);

  ListBox1real = Make<QListWidget>(tab, "ListBox1real");
  ListBox1real->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The hidden list keeps the lines with their TABs as stored; it gets every change together with
  // the visible list.
  ListBox1real->hide();

  lists_ = std::make_unique<ProgramLists>(program_, *ListBox1real, *ListBox1p);
  // From here on every change of program_ reaches both lists through this observer, so it must be
  // set before the constructor's first Replace.
  program_.SetObserver(lists_.get());

  PageControl2 = Make<FlowTabWidget>(tab, "PageControl2");
  PageControl2->setFixedHeight(152);
  layout->addWidget(PageControl2);
}

void ProgramPage::CreateRunPage() {
  TabSheetRUN = Make<QWidget>(nullptr, "TabSheetRUN");
  PageControl2->addTab(TabSheetRUN, "RUN");
  PageControl2->setCurrentWidget(TabSheetRUN);
  auto* layout = new QHBoxLayout(TabSheetRUN);
  layout->setContentsMargins(2, 2, 2, 2);

  auto* panel = Make<QFrame>(TabSheetRUN, "PanelRUN");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  column->addWidget(new QLabel("Programm", panel));
  ButtonRUN = Make<QPushButton>(panel, "ButtonRUN");
  ButtonRUN->setText(kStartCaption);
  column->addWidget(ButtonRUN);
  CheckBox2p = Make<QCheckBox>(panel, "CheckBox2p");
  CheckBox2p->setText("Markier&t");
  // Checked before the handler is connected below, so this initial state does not call
  // SetHighlight.
  CheckBox2p->setChecked(true);
  column->addWidget(CheckBox2p);
  column->addWidget(new QLabel("Delay", panel));
  Slider1 = Make<QSlider>(panel, "Slider1");
  Slider1->setOrientation(Qt::Horizontal);
  // The slider value indexes kDelayMs in Slider1Change, and this range keeps it between 0 and 7.
  Slider1->setRange(0, 7);
  Slider1->setPageStep(1);
  Slider1->setTickPosition(QSlider::TicksBelow);
  // Set before the connect below, so this value does not reach Slider1Change; the timer keeps its
  // interval until the slider moves.
  Slider1->setValue(5);
  column->addWidget(Slider1);
  CheckBoxMenu = Make<QCheckBox>(panel, "CheckBoxMenu");
  CheckBoxMenu->setText(QString::fromUtf8("Men&ü"));
  column->addWidget(CheckBoxMenu);
  column->addStretch();
  layout->addWidget(panel);

  Memo1p = Make<QPlainTextEdit>(TabSheetRUN, "Memo1p");
  Memo1p->setToolTip("Ausgabefenster");
  // Once the output exceeds kOutputWindowLines lines, the oldest ones are dropped from the top.
  Memo1p->setMaximumBlockCount(kOutputWindowLines);
  layout->addWidget(Memo1p, 1);

  connect(ButtonRUN, &QPushButton::clicked, this, &ProgramPage::ButtonRUNClick);
  connect(CheckBox2p, &QCheckBox::toggled, this, &ProgramPage::CheckBox2pChange);
  connect(Slider1, &QSlider::valueChanged, this, &ProgramPage::Slider1Change);
  connect(CheckBoxMenu, &QCheckBox::toggled, this, &ProgramPage::CheckBoxMenuChange);
}

// One table per menu: caption, shortcut and handler of each entry; an empty entry is a
// separator.
struct ProgramPage::MenuEntry {
  // The ProgramPage field that receives the created action, for example &ProgramPage::PopupDelete.
  QAction* ProgramPage::*member;
  const char* name;
  const char* caption;
  QKeySequence shortcut;
  void (ProgramPage::*handler)();
};

void ProgramPage::AddMenuEntries(QMenu* menu, const MenuEntry* entries, int count) {
  for (int i = 0; i < count; ++i) {
    const MenuEntry& entry = entries[i];
    // An entry with a null name, like the value-initialized separator, becomes a separator line,
    // and its other fields are never read.
    if (!entry.name) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
    action->setObjectName(entry.name);
    action->setShortcut(entry.shortcut);
    connect(action, &QAction::triggered, this, entry.handler);
    // The action is stored in the field named by the member pointer, so the page can reach it
    // later, for example to hide MenuItemX.
    this->*entry.member = action;
  }
}

void ProgramPage::CreatePopupMenu() {
  PopupMenu1 = Make<QMenu>(ListBox1p, "PopupMenu1");
  const MenuEntry separator{};
  const MenuEntry entries[] = {
      separator,
      {&ProgramPage::PopupDelete, "PopupDelete", "Zeile löschen", {}, &ProgramPage::MenuItem1Click},
      separator,
      {&ProgramPage::PopupOpen, "PopupOpen", "Öffnen...", {}, &ProgramPage::OpenProgramClick},
      {&ProgramPage::PopupSave, "PopupSave", "Speichern...", {}, &ProgramPage::SaveProgramClick},
      separator,
      {&ProgramPage::PopupClear, "PopupClear", "Alles löschen", {}, &ProgramPage::MenuClearClick},
      separator,
      {&ProgramPage::MenuItemRUN, "MenuItemRUN", "START/STOP", {}, &ProgramPage::MenuItemRUNClick},
  };
  AddMenuEntries(PopupMenu1, entries, std::size(entries));
}

void ProgramPage::CreateMainMenuEntries() {
  const MenuEntry separator{};
  const MenuEntry entries[] = {
      {&ProgramPage::MenuItem1, "MenuItem1", "&Zeile löschen", QKeySequence("Ctrl+X"),
       &ProgramPage::MenuItem1Click},
      separator,
      {&ProgramPage::MenuOpen, "MenuOpen", "Ö&ffnen...", QKeySequence("Ctrl+O"),
       &ProgramPage::OpenProgramClick},
      {&ProgramPage::MenuSave, "MenuSave", "&Speichern...", QKeySequence("Ctrl+S"),
       &ProgramPage::SaveProgramClick},
      separator,
      {&ProgramPage::MenuClear, "MenuClear", "Alles löschen   ", QKeySequence("Ctrl+N"),
       &ProgramPage::MenuClearClick},
      separator,
      {&ProgramPage::MenuRUN, "MenuRUN", "START/STOP", QKeySequence(Qt::Key_F5),
       &ProgramPage::ButtonRUNClick},
      {&ProgramPage::MenuItemX, "MenuItemX", "Erweitert", QKeySequence("Ctrl+Shift+X"),
       &ProgramPage::MenuItemXClick},
  };
  AddMenuEntries(&menuItem2_, entries, std::size(entries));
  // The hidden entry keeps its shortcut: a hidden action takes no key, so a window
  // shortcut stands in for it.
  MenuItemX->setVisible(false);
  // Parented to the window, the shortcut fires wherever the focus lies inside that window.
  auto* widen = new QShortcut(MenuItemX->shortcut(), ListBox1p->window());
  widen->setObjectName("ShortcutX");
  connect(widen, &QShortcut::activated, this, &ProgramPage::MenuItemXClick);
}

// ---- program lists -------------------------------------------------------------------

void ProgramPage::RefreshProgramView() {
  lists_->RefreshProgramView();
}

void ProgramPage::ListBox1realClick() {
  // Both lists are rebuilt from the document, which drops their current selection.
  RefreshProgramView();
}

void ProgramPage::ShowProgramName(const QString& name) {
  host_.SetCaption("Tarvik - " + name);
}

// Deselects every visible line, then selects and focuses `row` when it exists.
void ProgramPage::SelectOnly(int row) {
  ListBox1p->clearSelection();
  if (row < 0 || row >= ListBox1p->count()) return;
  // NoUpdate moves the focus without touching the selection, so only this row ends up selected.
  ListBox1p->setCurrentRow(row, QItemSelectionModel::NoUpdate);
  ListBox1p->item(row)->setSelected(true);
}

// From the focused line on, the selected lines go; "PROGRAMM" and "ENDE." always stay,
// and selected lines above the focus are left alone.
void ProgramPage::DeleteProgramLines() {
  // currentRow is -1 when no line has the focus; DeleteSelectedLines then deletes nothing and
  // returns false.
  const int focus = ListBox1p->currentRow();
  const auto isSelected = [this](int row) { return ListBox1p->item(row)->isSelected(); };
  // Example: rows PROGRAMM, A, B, C, ENDE. with focus 1 and rows 1 and 2 selected. The scan stops
  // at row 3, so A and B go, and C moves to row 1.
  if (!DeleteSelectedLines(program_, focus, isSelected)) return;
  // The erase always stops before "ENDE.", so a row still exists at focus: the first line after
  // the deleted run, which now gets the focus and the selection.
  ListBox1p->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
  ListBox1p->item(focus)->setSelected(true);
}

void ProgramPage::MenuItem1Click() {
  DeleteProgramLines();
}

void ProgramPage::MenuClearClick() {
  program_.Replace({"PROGRAMM", "ENDE."});
  // With only the two frame lines left, row 1 is "ENDE.", and it becomes the only selected line.
  SelectOnly(1);
  interpreter_.SetLinePointer(0);
  ShowProgramName("OhneName");
}

void ProgramPage::ListBox1pDblClick() {
  EditLineInBuilder();
}

void ProgramPage::ListBox1pKeyUp(int key) {
  if (key == Qt::Key_F5)
    ButtonRUNClick();
  else if (key == Qt::Key_Delete)
    DeleteProgramLines();
}

// F5 and Delete belong to the list while it has the focus: the menu shortcut must
// not take F5 first, or the key would start and stop the run at once.
bool ProgramPage::eventFilter(QObject* watched, QEvent* event) {
  const bool keyEvent =
      event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyRelease;
  if (watched != ListBox1p || !keyEvent) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Other keys are not filtered and reach the list as usual.
  if (key->key() != Qt::Key_F5 && key->key() != Qt::Key_Delete) return false;
  // Accepting ShortcutOverride makes Qt deliver the key to the list instead of firing the F5 menu
  // shortcut. The action happens on release, and auto-repeated releases are swallowed, so holding
  // the key acts only once.
  if (event->type() == QEvent::ShortcutOverride)
    event->accept();
  else if (!key->isAutoRepeat())
    ListBox1pKeyUp(key->key());
  return true;
}

// ---- run control ---------------------------------------------------------------------

void ProgramPage::ButtonRUNClick() {
  if (IsRunning())
    StopRun();
  else
    StartRun();
}

void ProgramPage::StartRun() {
  programHost_->LcdBacklight(true);
  // Every run starts again from the first line.
  interpreter_.SetLinePointer(0);
  SetTimerEnabled(timerRun_, true);
  running_ = true;
  ButtonRUN->setText(kStopCaption);
  // A fresh single selection, so the highlighting during the run starts from the first line.
  SelectOnly(ListBox1p->count() > 0 ? 0 : -1);
  host_.ShowStatus(" Programm gestartet");
}

void ProgramPage::StopRun() {
  // The timer stops first, so no further step runs once the run is over.
  timerRun_.stop();
  running_ = false;
  ButtonRUN->setText(kStartCaption);
  host_.ShowStatus(" Programm beendet");
  programHost_->LcdBacklight(false);
}

void ProgramPage::MenuItemRUNClick() {
  // The RUN tab comes to the front, so its button and the output window are visible when the run
  // starts or stops.
  PageControl2->setCurrentWidget(TabSheetRUN);
  ButtonRUNClick();
}

// The timer is off while a step runs, so the period is the interval plus the step.
void ProgramPage::TimerRunTimer() {
  timerRun_.stop();
  // True means go on, and the timer restarts for the next step. False ends the run along the same
  // path as a click on the Start/Stop button.
  if (interpreter_.InterpreterStep(*programHost_))
    timerRun_.start();
  else
    ButtonRUNClick();
}

void ProgramPage::Slider1Change() {
  // The interval comes from the delay table, indexed by the slider position.
  timerRun_.setInterval(kDelayMs[Slider1->value()]);
}

void ProgramPage::CheckBox2pChange() {
  interpreter_.SetHighlight(CheckBox2p->isChecked());
}

void ProgramPage::CheckBoxMenuChange() {
  // The wish is kept in menuWanted_, and the main menu's entry for this tab is shown or hidden to
  // match.
  menuWanted_ = CheckBoxMenu->isChecked();
  menuItem2_.menuAction()->setVisible(menuWanted_);
}

// "Erweitert" widens the window to show the analog output panel beside the meters,
// and narrows it back to the start width the next time.
void ProgramPage::MenuItemXClick() {
  host_.ToggleWideWindow();
}

}  // namespace tarvik
