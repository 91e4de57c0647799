/*
 * Runs the analysis window: the run and column lists, the plot, the table and the result tree,
 * built around a ViewState, the tool marks, the result list and the experiment record. Every
 * change follows one path. It alters state_, marks_ or results_; then Measure recomputes the
 * results that follow from the marks, ShowMarks redraws the marks, ShowResults rebuilds the tree,
 * and EnableActions sets which actions apply. Dialogs, file choosers and messages are
 * std::function members filled in by the constructor, and the window reaches them only through
 * these. Plot presses, drags and releases all arrive at UseTool.
 */
#include "analysis_window/analysis_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/csv_import.h"
#include "analysis/cursor_snap.h"
#include "analysis/tool_results.h"
#include "analysis_window/plot_view.h"
#include "analysis_window/run_table_model.h"
#include "analysis_window/worksheet.h"
#include "device/atomic_file.h"
#include "device/regular_file.h"
#include "device/shown_text.h"
#include "experiment/experiment_file.h"
#include "pages/message_box.h"

namespace tarvik {
namespace {

using analysis::CurveRef;
using analysis::SampleMark;

// This is the window title and also the title of every warning shown through showMessage.
const QString kTitle = "Tarvik – Auswertung";

// The tools in toolbar order, by AnalysisWindow::Tool.
constexpr struct {
  const char* objectName;
  const char* caption;
  const char* keys;
  const char* hint;
} kTools[] = {
    {"toolPan", "Zoomen", "Esc",
     "Mausrad: zoomen; ziehen: verschieben; rechte Maustaste oder Strg + ziehen: Ausschnitt"},
    {"toolValue", "Messwert", "M", "Zeigt x und y des nächsten Messpunkts"},
    {"toolTwoValues", "Zwei Messwerte", "W", "Δx, Δy und Steigung zwischen zwei Messpunkten"},
    {"toolRange", "Bereich", "B", "Einen Bereich aufziehen: Statistik und Fläche"},
    {"toolTangent", "Tangente", "T", "Die Tangente am Messpunkt"},
};

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

QDoubleSpinBox* NumberBox(QWidget* parent, double value) {
  auto* box = new QDoubleSpinBox(parent);
  // The German locale makes the boxes read and show a decimal comma.
  box->setLocale(QLocale(QLocale::German, QLocale::Germany));
  // The range is set before the value; otherwise the value would be clamped to the spin box's
  // default range.
  box->setRange(-1e12, 1e12);
  box->setDecimals(6);
  box->setValue(value);
  return box;
}

// OK and Abbrechen under a form; true when accepted.
bool Accepted(QDialog& dialog, QFormLayout& form) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form.addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // exec blocks until OK or Abbrechen closes the dialog.
  return dialog.exec() == QDialog::Accepted;
}

// The typed-in ranges: four numbers in a small dialog.
bool AskAxisRanges(QWidget* parent, AxisRanges& ranges) {
  QDialog dialog(parent);
  dialog.setWindowTitle("Achsenbereich");
  auto* form = new QFormLayout(&dialog);
  const struct {
    const char* label;
    double* value;
  } rows[] = {{"x von:", &ranges.xFrom},
              {"x bis:", &ranges.xTo},
              {"y von:", &ranges.yFrom},
              {"y bis:", &ranges.yTo}};
  // There is one box per row, in the same order, so boxes[i] writes back through rows[i].value.
  QDoubleSpinBox* boxes[std::size(rows)];
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    boxes[i] = NumberBox(&dialog, *rows[i].value);
    form->addRow(rows[i].label, boxes[i]);
  }
  if (!Accepted(dialog, *form)) return false;
  // The ranges are written only on OK; on Abbrechen the caller's values stay untouched.
  for (std::size_t i = 0; i < std::size(rows); ++i) *rows[i].value = boxes[i]->value();
  return true;
}

// Two readings "voltage ≙ value" of one column, and the new quantity's name and unit.
bool AskCalibration(QWidget* parent, const analysis::Run& run, CalibrationRequest& request) {
  QDialog dialog(parent);
  dialog.setWindowTitle("Kalibrieren");
  auto* form = new QFormLayout(&dialog);
  auto* column = new QComboBox(&dialog);
  for (const analysis::Column& c : run.columns)
    column->addItem(Text(analysis::AxisTitle(c.quantity)));
  // The caller presets request.column with the column chosen in the list.
  column->setCurrentIndex(request.column);
  form->addRow("Spalte:", column);
  // The boxes are preset to 0 V ≙ 0 and 5 V ≙ 100, and the quantity to Temperatur in °C; the user
  // overwrites them.
  auto* volts1 = NumberBox(&dialog, 0);
  auto* value1 = NumberBox(&dialog, 0);
  auto* volts2 = NumberBox(&dialog, 5);
  auto* value2 = NumberBox(&dialog, 100);
  form->addRow("1. Spannung in V:", volts1);
  form->addRow("≙ Wert:", value1);
  form->addRow("2. Spannung in V:", volts2);
  form->addRow("≙ Wert:", value2);
  auto* name = new QLineEdit("Temperatur", &dialog);
  auto* unit = new QLineEdit("°C", &dialog);
  form->addRow("Name:", name);
  form->addRow("Einheit:", unit);
  if (!Accepted(dialog, *form)) return false;
  request.column = column->currentIndex();
  request.calibration = {{volts1->value(), value1->value()},
                         {volts2->value(), value2->value()},
                         {name->text().toStdString(), unit->text().toStdString()}};
  return true;
}

// A formula over the run's names, and the new column's name and unit.
bool AskFormula(QWidget* parent, const analysis::Run& run, FormulaRequest& request) {
  QDialog dialog(parent);
  dialog.setWindowTitle("Berechnete Spalte");
  auto* form = new QFormLayout(&dialog);
  // The x quantity's name comes first, then each column's name.
  QString names = Text(run.x.quantity.name);
  for (const analysis::Column& c : run.columns) names += ", " + Text(c.quantity.name);
  form->addRow(new QLabel("Namen in der Formel: " + names, &dialog));
  auto* formula = new QLineEdit(&dialog);
  formula->setPlaceholderText("z. B. A*A/100");
  auto* name = new QLineEdit("P", &dialog);
  auto* unit = new QLineEdit("W", &dialog);
  form->addRow("Formel:", formula);
  form->addRow("Name:", name);
  form->addRow("Einheit:", unit);
  if (!Accepted(dialog, *form)) return false;
  request.formula = formula->text().toStdString();
  request.quantity = {name->text().toStdString(), unit->text().toStdString()};
  return true;
}

// The experiment's title and instructions, as a teacher hands them out with a template.
bool AskNotes(QWidget* parent, experiment::Notes& notes) {
  QDialog dialog(parent);
  dialog.setWindowTitle("Notizen");
  auto* form = new QFormLayout(&dialog);
  auto* title = new QLineEdit(Text(notes.title), &dialog);
  auto* instructions = new QPlainTextEdit(Text(notes.instructions), &dialog);
  instructions->setPlaceholderText("Was die Schülerinnen und Schüler tun sollen");
  form->addRow("Titel:", title);
  form->addRow("Anleitung:", instructions);
  if (!Accepted(dialog, *form)) return false;
  // notes are replaced as a whole, and only on OK.
  notes = {title->text().toStdString(), instructions->toPlainText().toStdString()};
  return true;
}

}  // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent)
    : QMainWindow(parent),
      chooseFileToSave([this](const QString& title, const QString& path, const QString& filter) {
        // Each lambda parents its dialog to this window, so the dialog opens over it.
        return QFileDialog::getSaveFileName(this, title, path, filter);
      }),
      showMessage([this](const QString& text) {
        ShowPlainMessage(this, QMessageBox::Warning, kTitle, text);
      }),
      choosePrinter([this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
      }),
      askAxisRanges([this](AxisRanges& ranges) { return AskAxisRanges(this, ranges); }),
      askCalibration([this](const analysis::Run& run, CalibrationRequest& request) {
        return AskCalibration(this, run, request);
      }),
      askFormula([this](const analysis::Run& run, FormulaRequest& request) {
        return AskFormula(this, run, request);
      }),
      askNotes([this](experiment::Notes& notes) { return AskNotes(this, notes); }),
      chooseFilesToOpen([this] {
        // The dialog opens in the folder of the last save; an empty lastDirectory_ leaves the
        // start folder to Qt.
        return QFileDialog::getOpenFileNames(this, "Öffnen", lastDirectory_,
                                             "Messwerte (*.csv *.txt *.tvx);;Alle Dateien (*)");
      }) {
  setAcceptDrops(true);
  setWindowFlag(Qt::Window);
  setObjectName("analysisWindow");
  setWindowTitle(kTitle);
  resize(1000, 650);
  // The order matters. CreatePanels makes the widgets and removeFit, CreateActions makes the other
  // actions, CreateMenus places both, and EnableActions reads them all.
  CreatePanels();
  CreateActions();
  CreateMenus();
  EnableActions();
}

// The panels go first, while the runs and results they signal about still exist.
AnalysisWindow::~AnalysisWindow() {
  delete takeCentralWidget();
}

void AnalysisWindow::CreatePanels() {
  plot = new PlotView(this);
  tableModel_ = new RunTableModel(this);
  table = new QTableView(this);
  table->setObjectName("analysisTable");
  table->setModel(tableModel_);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Each table row is one font line high plus 4 pixels.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);

  auto* plotAndTable = new QSplitter(Qt::Vertical, this);
  plotAndTable->addWidget(plot);
  plotAndTable->addWidget(table);
  plotAndTable->setStretchFactor(0, 3);
  plotAndTable->setStretchFactor(1, 1);
  plotAndTable->setSizes({450, 150});

  auto* side = new QWidget(this);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(4, 4, 4, 4);
  runList = new QListWidget(side);
  runList->setObjectName("analysisRuns");
  columnList = new QListWidget(side);
  columnList->setObjectName("analysisColumns");
  resultTree = new QTreeWidget(side);
  resultTree->setObjectName("analysisResults");
  resultTree->setHeaderHidden(true);
  auto* removeButton = new QPushButton("Anpassung entfernen", side);
  removeButton->setObjectName("removeFitButton");
  sideLayout->addWidget(new QLabel("Messreihen", side));
  sideLayout->addWidget(runList, 1);
  sideLayout->addWidget(new QLabel("Spalten", side));
  sideLayout->addWidget(columnList, 1);
  sideLayout->addWidget(new QLabel("Ergebnisse", side));
  sideLayout->addWidget(resultTree, 3);
  sideLayout->addWidget(removeButton);

  auto* main = new QSplitter(Qt::Horizontal, this);
  main->addWidget(plotAndTable);
  main->addWidget(side);
  main->setStretchFactor(0, 3);
  main->setStretchFactor(1, 1);
  main->setSizes({720, 280});
  setCentralWidget(main);

  // This also fires when AddRun selects a new run; row −1, an empty list, leaves the table without
  // a run.
  connect(runList, &QListWidget::currentRowChanged, this, [this] {
    ShowColumns();
    const int row = runList->currentRow();
    tableModel_->Show(row < 0 ? nullptr : &state_.Runs()[row]);
  });
  // itemChanged fires on each check box toggle. ShowColumns blocks signals while it fills the
  // list, so filling does not count as a toggle.
  connect(columnList, &QListWidget::itemChanged, this, &AnalysisWindow::ColumnToggled);
  connect(resultTree, &QTreeWidget::currentItemChanged, this, &AnalysisWindow::EnableActions);
  connect(plot, &PlotView::toolPressed, this, &AnalysisWindow::PressAt);
  connect(plot, &PlotView::toolDragged, this, &AnalysisWindow::DragTo);
  connect(plot, &PlotView::toolReleased, this, &AnalysisWindow::ReleaseAt);
  removeFit = new QAction("Anpassung entfernen", this);
  removeFit->setObjectName("removeFit");
  removeFit->setShortcut(QKeySequence::Delete);
  connect(removeFit, &QAction::triggered, this, &AnalysisWindow::RemoveFitClicked);
  connect(removeButton, &QPushButton::clicked, removeFit, &QAction::trigger);
  // The button follows the action's enabled state, which EnableActions sets.
  connect(removeFit, &QAction::changed, removeButton,
          [this, removeButton] { removeButton->setEnabled(removeFit->isEnabled()); });
}

QAction* AnalysisWindow::AddAction(const char* objectName, const QString& caption,
                                   const QKeySequence& keys, void (AnalysisWindow::*slot)()) {
  auto* action = new QAction(caption, this);
  action->setObjectName(objectName);
  action->setShortcut(keys);
  connect(action, &QAction::triggered, this, slot);
  return action;
}

void AnalysisWindow::CreateActions() {
  copyResults = AddAction("copyResults", "Ergebnisse kopieren", QKeySequence::Copy,
                          &AnalysisWindow::CopyResultsClicked);
  copyChart = AddAction("copyChart", "Diagramm kopieren", QKeySequence("Ctrl+Shift+C"),
                        &AnalysisWindow::CopyChartClicked);
  saveImage = AddAction("saveImage", "Speichern als Bild …", {}, &AnalysisWindow::SaveImageClicked);
  saveWorkbook = AddAction("saveWorkbook", "Speichern als Tabelle …", QKeySequence::Save,
                           &AnalysisWindow::SaveWorkbookClicked);
  savePdf = AddAction("savePdf", "Als PDF speichern …", {}, &AnalysisWindow::SavePdfClicked);
  print = AddAction("print", "Drucken …", QKeySequence::Print, &AnalysisWindow::PrintClicked);
  showAll = AddAction("showAll", "Alles zeigen", QKeySequence(Qt::Key_Home),
                      &AnalysisWindow::ShowAllClicked);
  axisRanges = AddAction("axisRanges", "Achsenbereich …", {}, &AnalysisWindow::AxisRangesClicked);
  classView = new QAction("Klasse zeigen …", this);
  classView->setObjectName("classView");
  classView->setShortcut(QKeySequence("Ctrl+K"));
  connect(classView, &QAction::triggered, this, [this] {
    // showClassView may be unset; then the action does nothing.
    if (showClassView) showClassView();
  });
  projector =
      AddAction("projector", "Beamer", QKeySequence("F5"), &AnalysisWindow::ProjectorToggled);
  projector->setCheckable(true);

  toolGroup_ = new QActionGroup(this);
  for (const auto& row : kTools) {
    auto* action = new QAction(row.caption, this);
    action->setObjectName(row.objectName);
    action->setShortcut(QKeySequence(row.keys));
    // The tooltip reads the caption with the keys in brackets, then the hint on a second line.
    action->setToolTip(QString("%1 (%2)\n%3").arg(row.caption, row.keys, row.hint));
    action->setCheckable(true);
    // The group keeps only one tool checked at a time.
    toolGroup_->addAction(action);
    // A tool's number is its position in kTools, so kTools must list the tools in the order of
    // AnalysisWindow::Tool; ChooseTool indexes tools the same way.
    const auto tool = static_cast<Tool>(tools.size());
    connect(action, &QAction::triggered, this, [this, tool] { ChooseTool(tool); });
    tools.push_back(action);
  }
  // The first entry, Zoomen, starts checked.
  tools.front()->setChecked(true);

  open = AddAction("openFile", "Öffnen …", QKeySequence::Open, &AnalysisWindow::OpenClicked);
  openExperiment =
      AddAction("openExperiment", "Versuch öffnen …", {}, &AnalysisWindow::OpenClicked);
  saveExperiment = AddAction("saveExperiment", "Versuch speichern …", {},
                             &AnalysisWindow::SaveExperimentClicked);
  saveTemplate = AddAction("saveTemplate", "Als Vorlage speichern …", {},
                           &AnalysisWindow::SaveTemplateClicked);
  notes = AddAction("notes", "Notizen …", {}, &AnalysisWindow::NotesClicked);
  fit = new QAction("Anpassen", this);
  fit->setObjectName("fit");
  fit->setShortcut(QKeySequence("A"));
  fit->setToolTip("Anpassen (A)\nEine Funktion an den Bereich anpassen");
  fitMenu = new QMenu(this);
  fitMenu->setObjectName("fitMenu");
  fit->setMenu(fitMenu);
  for (const analysis::FitChoice& choice : analysis::FitChoices()) {
    QAction* model = fitMenu->addAction(Text(choice.name) + "\t" + Text(choice.formula));
    // Each model's action captures its own kind and fits the current range with it.
    connect(model, &QAction::triggered, this, [this, kind = choice.kind] { FitRange(kind); });
    fitModels.push_back(model);
  }
  // From the keyboard the models open beside the mouse, or at the plot's corner.
  connect(fit, &QAction::triggered, this, [this] {
    const QPoint mouse = plot->mapFromGlobal(QCursor::pos());
    // The popup point is in global coordinates; when the mouse is outside the plot, the menu opens
    // at 40, 40 from the plot's corner.
    fitMenu->popup(plot->mapToGlobal(plot->rect().contains(mouse) ? mouse : QPoint(40, 40)));
  });
  calibrate =
      AddAction("calibrate", "Kalibrieren …", QKeySequence("K"), &AnalysisWindow::CalibrateClicked);
  calculate = AddAction("calculate", "Berechnete Spalte …", QKeySequence("S"),
                        &AnalysisWindow::CalculateClicked);
}

void AnalysisWindow::CreateMenus() {
  QMenu* file = menuBar()->addMenu("&Datei");
  file->addAction(open);
  file->addSeparator();
  file->addActions({openExperiment, saveExperiment, saveTemplate, notes});
  file->addSeparator();
  file->addActions({copyResults, copyChart});
  file->addSeparator();
  file->addActions({saveImage, saveWorkbook, savePdf, print});
  file->addSeparator();
  file->addAction("Schließen", QKeySequence::Close, this, &QWidget::close);
  QMenu* view = menuBar()->addMenu("&Ansicht");
  view->addActions({showAll, axisRanges});
  view->addSeparator();
  view->addAction(projector);
  view->addAction(classView);
  QMenu* toolMenu = menuBar()->addMenu("&Werkzeuge");
  for (QAction* tool : tools) toolMenu->addAction(tool);
  toolMenu->addSeparator();
  toolMenu->addAction(fit);
  toolMenu->addAction(removeFit);
  toolMenu->addSeparator();
  toolMenu->addActions({calibrate, calculate});

  QToolBar* bar = addToolBar("Werkzeuge");
  bar->setObjectName("analysisToolBar");
  bar->setMovable(false);
  for (QAction* tool : tools) bar->addAction(tool);
  bar->addAction(fit);
  // InstantPopup opens the model menu on a click of the toolbar button; the triggered handler
  // above serves the A shortcut.
  if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(fit)))
    button->setPopupMode(QToolButton::InstantPopup);
  bar->addSeparator();
  bar->addActions({showAll, projector});
  bar->addSeparator();
  bar->addActions({savePdf, print});
}

// ---- runs and columns --------------------------------------------------------------

void AnalysisWindow::AddRun(analysis::Run run, experiment::RunOrigin origin) {
  // state_ may rename the run. The columns that record_ hands back for it are added before
  // anything is shown.
  const std::size_t index = state_.AddRun(std::move(run));
  for (analysis::Column& column : record_.RunJoined(state_.Runs()[index], std::move(origin)))
    state_.AddColumn(index, std::move(column));
  ShowRuns();
  // Selecting the new row fires currentRowChanged, which fills the column list and the table for
  // it.
  runList->setCurrentRow(static_cast<int>(index));
  ShowCurves();
  // The view is reset to show everything after each new run.
  plot->ShowAll();
  EnableActions();
}

void AnalysisWindow::ShowRuns() {
  // Signals are blocked while the list is cleared and refilled, so the row handler does not run on
  // a half-built list.
  const QSignalBlocker blocker(runList);
  runList->clear();
  for (const analysis::Run& run : state_.Runs()) runList->addItem(Text(run.name));
}

void AnalysisWindow::ShowColumns() {
  const QSignalBlocker blocker(columnList);
  columnList->clear();
  const int run = runList->currentRow();
  if (run < 0) return;
  // run is known to be ≥ 0 here, so it indexes state_.Runs() directly.
  const auto& columns = state_.Runs()[run].columns;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    auto* item =
        new QListWidgetItem(Text(analysis::AxisTitle(columns[column].quantity)), columnList);
    // Each check box mirrors the curve's shown flag in state_.
    const bool shown = state_.Shown({static_cast<std::size_t>(run), column});
    item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
  }
  // The first column is selected with signals still blocked, so the tools have a curve to act on
  // by default.
  columnList->setCurrentRow(0);
}

void AnalysisWindow::ColumnToggled() {
  const int run = runList->currentRow();
  // Every row is read back, not only the toggled one; the row number is the column index.
  for (int row = 0; row < columnList->count(); ++row)
    state_.Show({static_cast<std::size_t>(run), static_cast<std::size_t>(row)},
                columnList->item(row)->checkState() == Qt::Checked);
  ShowCurves();
}

void AnalysisWindow::ShowCurves() {
  // Marks are redrawn after the curves, since ShowMarks skips marks on hidden curves.
  plot->ShowCurves(state_.Layout(), state_);
  ShowMarks();
}

std::optional<CurveRef> AnalysisWindow::CurrentCurve() const {
  const int run = runList->currentRow();
  const int column = columnList->currentRow();
  if (run >= 0 && column >= 0) {
    const CurveRef chosen{static_cast<std::size_t>(run), static_cast<std::size_t>(column)};
    // When no shown column is selected, the first shown curve is used; there is nothing when no
    // curve is shown.
    if (state_.Shown(chosen)) return chosen;
  }
  const analysis::PlotLayout layout = state_.Layout();
  if (layout.curves.empty()) return std::nullopt;
  return layout.curves.front().ref;
}

std::string AnalysisWindow::CurveName(CurveRef ref) const {
  return analysis::CurveTitle(state_.Runs()[ref.run], ref.column);
}

analysis::ValueAxis AnalysisWindow::AxisOf(CurveRef ref) const {
  for (const analysis::PlottedCurve& curve : state_.Layout().curves)
    if (curve.ref == ref) return curve.axis;
  // A curve missing from the layout, that is a hidden one, counts as being on the left axis.
  return analysis::ValueAxis::kLeft;
}

// ---- tools -------------------------------------------------------------------------

void AnalysisWindow::ChooseTool(Tool tool) {
  tool_ = tool;
  tools[static_cast<int>(tool)]->setChecked(true);
  plot->SetToolActive(tool != Tool::kPan);
}

void AnalysisWindow::PressAt(QPointF position) {
  UseTool(position, true);
}

void AnalysisWindow::DragTo(QPointF position) {
  UseTool(position, false);
}

void AnalysisWindow::ReleaseAt(QPointF position) {
  UseTool(position, false);
}

double AnalysisWindow::XAt(QPointF position) const {
  // The pixel is turned into x through the plot's x axis; the range tool uses this x rather than
  // the snapped sample's x.
  return plot->xAxis->pixelToCoord(position.x());
}

std::optional<SampleMark> AnalysisWindow::SampleAt(QPointF position) const {
  const std::optional<CurveRef> curve = CurrentCurve();
  if (!curve) return std::nullopt;
  const analysis::ValueAxis axis = AxisOf(*curve);
  // Snapping gets the pointer's x, its y on the curve's own value axis, and that axis's scale.
  const std::optional<std::size_t> index = analysis::SnapToSample(
      state_.SeriesOf(*curve), XAt(position), plot->ValueAxisOf(axis)->pixelToCoord(position.y()),
      plot->ScaleOf(axis));
  if (!index) return std::nullopt;
  return SampleMark{*curve, *index};
}

// A press starts a tool's use (a range's first edge, the cursor to move); a drag and the
// release carry it on.
void AnalysisWindow::UseTool(QPointF position, bool pressed) {
  const std::optional<SampleMark> sample = SampleAt(position);
  // With no curve or no nearby sample, the press or drag changes nothing and measures nothing.
  if (!sample) return;
  switch (tool_) {
    case Tool::kPan:
      return;
    case Tool::kValue:
      // Messwert simply follows the pointer to the nearest sample.
      marks_.value = sample;
      break;
    case Tool::kTwoValues:
      // The cursor is chosen on the press only, and drags and the release keep moving it. With
      // cursors at x = 2 and 8, a press at 4 moves the first.
      if (pressed)
        movingFirst_ = analysis::MovesFirstCursor(marks_, XOf(marks_.first), XOf(marks_.second),
                                                  XAt(position));
      (movingFirst_ ? marks_.first : marks_.second) = sample;
      break;
    case Tool::kRange: {
      const double x = XAt(position);
      // The press fixes the anchor, and each drag spans from it to the pointer; min and max keep
      // from ≤ to whichever way the drag goes.
      if (pressed) rangeAnchor_ = x;
      marks_.range =
          analysis::RangeMark{sample->curve, std::min(rangeAnchor_, x), std::max(rangeAnchor_, x)};
      break;
    }
    case Tool::kTangent:
      // The tangent is recomputed at the new sample in Measure.
      marks_.tangent = sample;
      break;
  }
  // Measure comes first because ShowMarks draws the tangent from tangent_, which Measure sets.
  Measure();
  ShowMarks();
  ShowResults();
}

double AnalysisWindow::XOf(const std::optional<SampleMark>& mark) const {
  // This is 0 for a cursor not yet placed; MovesFirstCursor checks which cursors are placed before
  // it reads their x.
  return mark ? state_.SeriesOf(mark->curve).xs[mark->index] : 0.0;
}

// The results follow from the marks.
void AnalysisWindow::Measure() {
  // Every mark present is measured again, not only the one just moved.
  if (marks_.range) {
    const analysis::RangeMark& range = *marks_.range;
    const auto block = analysis::RangeResult(CurveName(range.curve), state_.SeriesOf(range.curve),
                                             range.from, range.to);
    // A range with no sample in it removes its block rather than keeping a stale one.
    if (block)
      results_.Set(analysis::Tool::kRange, *block);
    else
      results_.Clear(analysis::Tool::kRange);
  }
  if (marks_.tangent) {
    // The tangent's window follows the x span in view at the moment of measuring.
    tangent_ = analysis::TangentResult(CurveName(marks_.tangent->curve),
                                       state_.SeriesOf(marks_.tangent->curve),
                                       marks_.tangent->index, plot->xAxis->range().size());
    // tangent_ stays empty when TangentAt gives nothing, so ShowMarks draws no line.
    if (tangent_)
      results_.Set(analysis::Tool::kTangent, tangent_->result);
    else
      results_.Clear(analysis::Tool::kTangent);
  }
  if (marks_.value)
    results_.Set(analysis::Tool::kValue,
                 analysis::ValueResult(CurveName(marks_.value->curve),
                                       state_.SeriesOf(marks_.value->curve), marks_.value->index));
  // Zwei Messwerte appears only once both cursors are placed; its title names the first cursor's
  // curve.
  if (marks_.first && marks_.second)
    results_.Set(
        analysis::Tool::kTwoValues,
        analysis::TwoValuesResult(CurveName(marks_.first->curve),
                                  state_.SeriesOf(marks_.first->curve), marks_.first->index,
                                  state_.SeriesOf(marks_.second->curve), marks_.second->index));
}

void AnalysisWindow::ShowMarks() {
  // All marks are removed and drawn again. Marks on hidden curves stay in marks_ and return when
  // their curve is shown.
  plot->ClearMarks();
  const analysis::PlotLayout layout = state_.Layout();
  const auto shown = [&](CurveRef ref) {
    return std::any_of(layout.curves.begin(), layout.curves.end(),
                       [&](const analysis::PlottedCurve& curve) { return curve.ref == ref; });
  };
  const auto markSample = [&](const std::optional<SampleMark>& mark, bool crosshair) {
    if (!mark || !shown(mark->curve)) return;
    const analysis::Series series = state_.SeriesOf(mark->curve);
    const double x = series.xs[mark->index];
    const double y = series.ys[mark->index];
    // The label gives x and y with four digits and their units.
    const QString label = Text(analysis::DecimalComma(x, 4) + " " + series.x.unit + "; " +
                               analysis::DecimalComma(y, 4) + " " + series.y.unit);
    plot->AddSampleMark(x, y, AxisOf(mark->curve), Qt::black, label, crosshair);
  };
  markSample(marks_.value, true);
  markSample(marks_.first, false);
  markSample(marks_.second, false);
  if (marks_.range && shown(marks_.range->curve)) {
    const analysis::Series series = state_.SeriesOf(marks_.range->curve);
    // The binary searches need xs in ascending order; they give the stretch from the first x ≥
    // from to the last x ≤ to.
    const auto begin = std::lower_bound(series.xs.begin(), series.xs.end(), marks_.range->from);
    const auto end = std::upper_bound(begin, series.xs.end(), marks_.range->to);
    const std::size_t first = begin - series.xs.begin();
    const std::size_t count = end - begin;
    plot->AddRangeMark(series.xs.subspan(first, count), series.ys.subspan(first, count),
                       marks_.range->from, marks_.range->to, AxisOf(marks_.range->curve),
                       QColor(90, 90, 90));
  }
  // The tangent's point is drawn as a mark too, but only when its measurement succeeded.
  if (marks_.tangent && tangent_ && shown(marks_.tangent->curve)) {
    markSample(marks_.tangent, false);
    plot->AddLineMark(tangent_->x, tangent_->y, tangent_->slope, AxisOf(marks_.tangent->curve),
                      Qt::black);
  }
  for (const analysis::FitMark& fit : results_.Fits())
    if (shown(fit.curve))
      plot->AddCurveMark(fit.xs, fit.ys, AxisOf(fit.curve), Qt::black, Text(fit.result.title));
  // A queued replot draws once for all the marks added above.
  plot->replot(QCustomPlot::rpQueuedReplot);
}

void AnalysisWindow::ShowResults() {
  resultTree->clear();
  const std::vector<analysis::ResultBlock> blocks = results_.Blocks();
  // The fits are the last blocks: with three tool blocks and two fits, firstFit is 3 and block 4
  // is fit 1.
  const std::size_t firstFit = blocks.size() - results_.Fits().size();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    auto* block = new QTreeWidgetItem(resultTree, {Text(blocks[i].title)});
    block->setToolTip(0, block->text(0));  // the panel may be narrower than a title
    // A fit's item knows its place among the fits, for "Anpassung entfernen".
    block->setData(0, Qt::UserRole, i >= firstFit ? static_cast<int>(i - firstFit) : -1);
    for (const analysis::ResultRow& row : blocks[i].rows) {
      auto* item = new QTreeWidgetItem(block, {Text(row.shown)});
      item->setToolTip(0, item->text(0));
    }
  }
  resultTree->expandAll();
  // Actions depend on the results and on the selected fit, so they are updated after each rebuild.
  EnableActions();
}

void AnalysisWindow::EnableActions() {
  // Most actions need at least one run.
  const bool runs = !state_.Empty();
  for (QAction* action :
       {copyChart, saveImage, saveWorkbook, savePdf, print, showAll, axisRanges, saveExperiment})
    action->setEnabled(runs);
  copyResults->setEnabled(!results_.Empty());
  // Anpassen needs a range to fit.
  fit->setEnabled(marks_.range.has_value());
  for (QAction* action : {calibrate, calculate}) action->setEnabled(runs);
  removeFit->setEnabled(SelectedFit() >= 0);
}

int AnalysisWindow::SelectedFit() const {
  const QTreeWidgetItem* item = resultTree->currentItem();
  if (item == nullptr) return -1;
  // A result row stands for its block, so selecting any row of a fit selects that fit.
  if (item->parent() != nullptr) item = item->parent();
  // This gives −1 for blocks that are not fits.
  return item->data(0, Qt::UserRole).toInt();
}

void AnalysisWindow::RemoveFitClicked() {
  const int fit = SelectedFit();
  if (fit < 0) return;
  // Removing a fit shifts the later fits down; ShowResults then renumbers the items.
  results_.RemoveFit(static_cast<std::size_t>(fit));
  ShowMarks();
  ShowResults();
}

void AnalysisWindow::FitRange(analysis::FitKind kind) {
  // Without a range there is nothing to fit.
  if (!marks_.range) return;
  const analysis::RangeMark& range = *marks_.range;
  analysis::FitAttempt attempt =
      analysis::FitOver(kind, range.curve, CurveName(range.curve), state_.SeriesOf(range.curve),
                        range.from, range.to);
  if (!attempt.mark) {
    showMessage(Text(attempt.refusal));
    return;
  }
  // The fit is added only when the core gave one; a refusal above leaves results_ as it was.
  results_.AddFit(std::move(*attempt.mark));
  ShowMarks();
  ShowResults();
}

// ---- new columns -------------------------------------------------------------------

void AnalysisWindow::AddColumn(std::size_t run, analysis::Column column) {
  state_.AddColumn(run, std::move(column));
  // Both callers use the current run, so the refreshed column list and table belong to it.
  ShowColumns();
  tableModel_->Show(&state_.Runs()[run]);
  ShowCurves();
}

void AnalysisWindow::CalibrateClicked() {
  const int run = runList->currentRow();
  // There is nothing to calibrate without a selected run.
  if (run < 0) return;
  CalibrationRequest request;
  // currentRow is −1 when no column is selected, so the dialog then starts at column 0.
  request.column = std::max(0, columnList->currentRow());
  if (!askCalibration(state_.Runs()[run], request)) return;
  analysis::Calibrated made = analysis::CalibratedColumn(
      state_.Runs()[run].columns.at(request.column), request.calibration);
  // On an error nothing is recorded or added.
  if (!made.error.empty()) {
    showMessage(Text(made.error));
    return;
  }
  // The calibration is recorded by the source column's quantity name, and only once it has
  // succeeded.
  record_.Calibrated(state_.Runs()[run].columns.at(request.column).quantity.name,
                     request.calibration);
  AddColumn(run, std::move(made.column));
}

void AnalysisWindow::CalculateClicked() {
  const int run = runList->currentRow();
  if (run < 0) return;
  FormulaRequest request;
  if (!askFormula(state_.Runs()[run], request)) return;
  analysis::Calculated made =
      analysis::CalculatedColumn(state_.Runs()[run], request.formula, request.quantity);
  if (!made.error.empty()) {
    showMessage(Text(made.error));
    return;
  }
  record_.Calculated(run, made.column.quantity, request.formula);
  AddColumn(run, std::move(made.column));
}

// ---- files in ----------------------------------------------------------------------

void AnalysisWindow::OpenClicked() {
  OpenFiles(chooseFilesToOpen());
}

// An experiment file (".tvx") brings all its runs; any other file is read as a CSV table.
void AnalysisWindow::OpenFiles(const QStringList& paths) {
  for (const QString& path : paths) {
    // The check ignores case, so .TVX counts as an experiment too.
    if (path.endsWith(".tvx", Qt::CaseInsensitive)) {
      experiment::ReadExperiment read = experiment::OpenExperiment(path.toStdString());
      if (!read.experiment) {
        showMessage(Text(read.problem));
        // A file that fails is reported, and the other files still open.
        continue;
      }
      OpenExperiment(*read.experiment);
      // openWindowPart is called only when set, and it also gets the file's kind and path.
      if (openWindowPart) openWindowPart(*read.experiment, read.kind, path);
      continue;
    }
    analysis::CsvImport read = analysis::ReadCsvFile(path.toStdString());
    if (!read.error.empty())
      showMessage("Die Datei \"" + Text(ShownName(path.toStdString())) +
                  "\" kann nicht geöffnet werden: " + Text(read.error));
    else
      AddRun(std::move(read.run));
  }
}

void AnalysisWindow::OpenExperiment(const experiment::Experiment& opened) {
  // This is the index of the first run this file adds, since runs already open come before it;
  // record_ and RemakeMarks both get it.
  const std::size_t firstRun = state_.Runs().size();
  for (const experiment::StoredRun& stored : opened.runs)
    AddRun(stored.run, {stored.recorder, stored.settings});
  record_.Take(opened, firstRun);
  experiment::RemadeMarks remade = experiment::RemakeMarks(opened.ranges, firstRun, state_.Runs());
  for (analysis::FitMark& fit : remade.fits) results_.AddFit(std::move(fit));
  // Only a range mark comes back from a file; Measure turns it into its result block.
  if (remade.range) {
    marks_.range = remade.range;
    Measure();
  }
  ShowMarks();
  ShowResults();
  EnableActions();
  QStringList refusals;
  for (const std::string& refusal : remade.refusals) refusals << Text(refusal);
  // All refusals share one message.
  if (!refusals.isEmpty()) showMessage(refusals.join("\n"));
}

void AnalysisWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted; dropEvent then skips those that are not local files.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void AnalysisWindow::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  event->acceptProposedAction();
  OpenFiles(paths);
}

// ---- view --------------------------------------------------------------------------

void AnalysisWindow::ShowAllClicked() {
  plot->ShowAll();
}

void AnalysisWindow::AxisRangesClicked() {
  // Only the x axis and the primary y axis are offered.
  AxisRanges ranges{plot->xAxis->range().lower, plot->xAxis->range().upper,
                    plot->yAxis->range().lower, plot->yAxis->range().upper};
  if (!askAxisRanges(ranges)) return;
  // Reversed or empty ranges are refused; equal ends count as empty.
  if (ranges.xFrom >= ranges.xTo || ranges.yFrom >= ranges.yTo) {
    showMessage("Der Anfang eines Bereichs muss kleiner sein als sein Ende.");
    return;
  }
  plot->xAxis->setRange(ranges.xFrom, ranges.xTo);
  plot->yAxis->setRange(ranges.yFrom, ranges.yTo);
  plot->replot();
}

void AnalysisWindow::ProjectorToggled() {
  plot->SetLook(analysis::LookFor(projector->isChecked()));
  // The marks are drawn again after the look changes.
  ShowMarks();
}

// ---- results out -------------------------------------------------------------------

void AnalysisWindow::CopyResultsClicked() {
  QApplication::clipboard()->setText(Text(analysis::ResultsText(results_.Blocks())));
}

void AnalysisWindow::CopyChartClicked() {
  QImage picture;
  // The chart is rendered as PNG bytes and decoded back into an image for the clipboard.
  picture.loadFromData(PlotPng(*plot), "PNG");
  QApplication::clipboard()->setImage(picture);
}

void AnalysisWindow::SaveAs(
    const QString& caption, const QString& extension, const QString& filter,
    const std::function<std::string(const QString& path, std::string& problem)>& contents) {
  QString title = caption;
  title.chop(2);  // the dialog's title without the menu's " …"
  // The dialog starts in the last folder used, else in the process's current folder, and proposes
  // the name Auswertung plus the extension.
  const QString start = lastDirectory_.isEmpty() ? QDir::currentPath() : lastDirectory_;
  const QString path =
      chooseFileToSave(title, QDir(start).filePath("Auswertung" + extension), filter);
  if (path.isEmpty()) return;
  // The folder is remembered even when writing then fails.
  lastDirectory_ = QFileInfo(path).absolutePath();
  const std::string target = path.toStdString();
  std::string problem;
  // contents reports its own problems through problem; when it does, ReplaceFile is not called.
  const std::string bytes = contents(path, problem);
  if (problem.empty()) {
    // ReplaceFile returns a problem that tests true on failure.
    if (const FileProblem written = ReplaceFile(target, bytes)) problem = FileProblemText(written);
  }
  // One message covers both a content problem and a file problem.
  if (!problem.empty()) showMessage(Text(SaveFailureText(ShownName(target), problem)));
}

void AnalysisWindow::SaveExperimentClicked() {
  SaveExperimentAs(saveExperiment, experiment::Kind::kExperiment);
}

void AnalysisWindow::SaveTemplateClicked() {
  SaveExperimentAs(saveTemplate, experiment::Kind::kTemplate);
}

// The runs shown here and the main window's part, as one experiment file (a template
// keeps no runs).
void AnalysisWindow::SaveExperimentAs(QAction* action, experiment::Kind kind) {
  SaveAs(action->text(), ".tvx", "Tarvik-Versuche (*.tvx)",
         [this, kind](const QString&, std::string& problem) {
           // windowPart may be unset; then an empty Experiment is the base that the runs, fits and
           // range join.
           const experiment::Experiment e =
               record_.ToExperiment(windowPart ? windowPart() : experiment::Experiment{},
                                    state_.Runs(), results_.Fits(), marks_.range);
           try {
             return experiment::ExperimentImage(e, kind);
           } catch (const experiment::SqliteError&) {
             problem = "zu wenig Speicher";
             return std::string();
           }
         });
}

void AnalysisWindow::NotesClicked() {
  experiment::Notes edited = record_.notes();
  // The notes are edited on a copy and stored only on OK.
  if (askNotes(edited)) record_.SetNotes(std::move(edited));
}

void AnalysisWindow::SaveImageClicked() {
  SaveAs(saveImage->text(), ".png", "PNG-Bilder (*.png);;SVG-Bilder (*.svg)",
         [this](const QString& path, std::string&) {
           // Any name not ending in .svg, whatever its extension, gets PNG.
           const bool svg = path.endsWith(".svg", Qt::CaseInsensitive);
           return (svg ? PlotSvg(*plot) : PlotPng(*plot)).toStdString();
         });
}

void AnalysisWindow::SaveWorkbookClicked() {
  SaveAs(saveWorkbook->text(), ".xlsx", "Excel-Arbeitsmappen (*.xlsx)",
         [this](const QString&, std::string& problem) {
           return WorkbookBytes(state_.Runs(), results_.Blocks(), problem);
         });
}

Worksheet AnalysisWindow::MakeWorksheet() const {
  QString names;
  // The run names are joined by commas for the worksheet's title.
  for (const analysis::Run& run : state_.Runs())
    names += (names.isEmpty() ? "" : ", ") + Text(run.name);
  const QLocale german(QLocale::German, QLocale::Germany);
  // The worksheet gets the first run, or null when there are none.
  return {kTitle + ": " + names,
          german.toString(QDateTime::currentDateTime(), "dd.MM.yyyy, HH:mm 'Uhr'"),
          results_.Blocks(), state_.Empty() ? nullptr : &state_.Runs().front()};
}

void AnalysisWindow::SavePdfClicked() {
  SaveAs(savePdf->text(), ".pdf", "PDF-Dateien (*.pdf)", [this](const QString&, std::string&) {
    // The PDF holds the plot and the worksheet built from the current runs and results.
    return WorksheetPdf(*plot, MakeWorksheet()).toStdString();
  });
}

void AnalysisWindow::PrintClicked() {
  QPrinter printer(QPrinter::HighResolution);
  // When the printer choice is cancelled, nothing is printed.
  if (!choosePrinter(printer)) return;
  PaintWorksheet(printer, *plot, MakeWorksheet());
}

}  // namespace tarvik
