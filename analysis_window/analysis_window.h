#pragma once
// "Tarvik – Auswertung": the one analysis window. Recordings join it as runs; the plot
// shows their columns over one x, the side panel lists runs, columns and results, and a
// table below the plot shows the chosen run's values. The tools measure on the plot;
// results go out as text, picture, workbook, PDF worksheet or print. The window is not
// modal: the main window's timers and recorders go on while it is open.
#include <QMainWindow>
#include <functional>

#include "analysis/result_list.h"
#include "analysis/tool_marks.h"
#include "analysis/tool_results.h"
#include "analysis/view_state.h"
#include "experiment/analysis_record.h"
#include "experiment/experiment_file.h"

class QAction;
class QActionGroup;
class QMenu;
class QListWidget;
class QPrinter;
class QTableView;
class QTreeWidget;

namespace tarvik {

class PlotView;
class RunTableModel;
struct Worksheet;

// The ranges of the plot's axes, as typed into "Achsenbereich …".
struct AxisRanges {
  double xFrom, xTo, yFrom, yTo;
};

// "Kalibrieren …": which column of the chosen run, and its calibration.
struct CalibrationRequest {
  int column = 0;
  analysis::Calibration calibration;
};

// "Berechnete Spalte …": the formula and the new column's quantity.
struct FormulaRequest {
  std::string formula;
  analysis::Quantity quantity;
};

class AnalysisWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit AnalysisWindow(QWidget* parent = nullptr);
  ~AnalysisWindow() override;

  // Adds `run` and shows it with all its columns, in view; the inputs' calibrations add
  // their columns to it. `origin` is the recorder and settings it was recorded with.
  void AddRun(analysis::Run run, experiment::RunOrigin origin = {});
  // Adds an opened experiment's runs, with its calibrations, formulas, notes, fits and
  // range; a fit that cannot be made again is named in a message.
  void OpenExperiment(const experiment::Experiment& opened);
  // Reads each CSV file as a further run, and each experiment file's runs; a file that
  // cannot be read is named in a message with the reason.
  void OpenFiles(const QStringList& paths);

  const analysis::ViewState& State() const { return state_; }
  const analysis::ResultList& Results() const { return results_; }
  const analysis::ToolMarks& Marks() const { return marks_; }
  const experiment::AnalysisRecord& Record() const { return record_; }

  // The tools, in toolbar order; kPan zooms and pans.
  enum class Tool { kPan, kValue, kTwoValues, kRange, kTangent };
  void ChooseTool(Tool tool);
  // A tool used at a point of the plot, in plot pixels, as the mouse does.
  void PressAt(QPointF position);
  void DragTo(QPointF position);
  void ReleaseAt(QPointF position);

  // The dialogs, replaced in tests.
  std::function<QString(const QString& title, const QString& name, const QString& filter)>
      chooseFileToSave;
  std::function<void(const QString& text)> showMessage;
  std::function<bool(QPrinter& printer)> choosePrinter;
  std::function<bool(AxisRanges& ranges)> askAxisRanges;
  std::function<bool(const analysis::Run& run, CalibrationRequest& request)> askCalibration;
  std::function<bool(const analysis::Run& run, FormulaRequest& request)> askFormula;
  std::function<bool(experiment::Notes& notes)> askNotes;
  std::function<QStringList()> chooseFilesToOpen;
  // What an experiment file keeps of the main window (the program, the recorders'
  // settings), and what it gives back to it on opening; the main window sets both.
  std::function<experiment::Experiment()> windowPart;
  std::function<void(const experiment::Experiment&, experiment::Kind, const QString& path)>
      openWindowPart;
  // Starts the class view of the main window ("Klasse zeigen …").
  std::function<void()> showClassView;

  PlotView* plot = nullptr;
  QListWidget* runList = nullptr;
  QListWidget* columnList = nullptr;
  QTreeWidget* resultTree = nullptr;
  QTableView* table = nullptr;

  QAction* open = nullptr;            // "Öffnen …"
  QAction* openExperiment = nullptr;  // "Versuch öffnen …"
  QAction* saveExperiment = nullptr;  // "Versuch speichern …"
  QAction* saveTemplate = nullptr;    // "Als Vorlage speichern …"
  QAction* notes = nullptr;           // "Notizen …": the experiment's title and instructions
  QAction* copyResults = nullptr;     // "Ergebnisse kopieren"
  QAction* copyChart = nullptr;       // "Diagramm kopieren"
  QAction* saveImage = nullptr;       // "Speichern als Bild …"
  QAction* saveWorkbook = nullptr;    // "Speichern als Tabelle …"
  QAction* savePdf = nullptr;         // "Als PDF speichern …"
  QAction* print = nullptr;           // "Drucken …"
  QAction* showAll = nullptr;         // "Alles zeigen"
  QAction* axisRanges = nullptr;      // "Achsenbereich …"
  QAction* projector = nullptr;       // "Beamer"
  QAction* classView = nullptr;       // "Klasse zeigen …"
  QAction* removeFit = nullptr;       // "Anpassung entfernen"
  QAction* fit = nullptr;             // "Anpassen": the models, for the range drawn
  QMenu* fitMenu = nullptr;
  std::vector<QAction*> fitModels;  // in the core's order
  QAction* calibrate = nullptr;     // "Kalibrieren …"
  QAction* calculate = nullptr;     // "Berechnete Spalte …"
  std::vector<QAction*> tools;      // by Tool

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreatePanels();
  QAction* AddAction(const char* objectName, const QString& caption, const QKeySequence& keys,
                     void (AnalysisWindow::*slot)());

  void ShowRuns();
  void ShowColumns();
  void ShowCurves();
  void ShowMarks();
  void ShowResults();
  void EnableActions();
  void ColumnToggled();

  // The curve the tools measure on: the chosen column of the chosen run if shown, else
  // the first shown curve. None without a shown curve.
  std::optional<analysis::CurveRef> CurrentCurve() const;
  std::string CurveName(analysis::CurveRef ref) const;
  analysis::ValueAxis AxisOf(analysis::CurveRef ref) const;
  std::optional<analysis::SampleMark> SampleAt(QPointF position) const;
  double XAt(QPointF position) const;
  double XOf(const std::optional<analysis::SampleMark>& mark) const;
  void UseTool(QPointF position, bool pressed);
  void Measure();
  // The index among the fits of the chosen result; -1 when that is no fit.
  int SelectedFit() const;
  Worksheet MakeWorksheet() const;

  void ShowAllClicked();
  void AxisRangesClicked();
  void ProjectorToggled();
  void RemoveFitClicked();
  void FitRange(analysis::FitKind kind);
  void AddColumn(std::size_t run, analysis::Column column);
  void CalibrateClicked();
  void CalculateClicked();
  void OpenClicked();
  void SaveExperimentClicked();
  void SaveTemplateClicked();
  void NotesClicked();
  void SaveExperimentAs(QAction* action, experiment::Kind kind);
  void CopyResultsClicked();
  void CopyChartClicked();
  void SaveImageClicked();
  void SaveWorkbookClicked();
  void SavePdfClicked();
  void PrintClicked();
  // Asks for a file, suggesting "Auswertung" with `extension`, and writes `contents(path)`
  // there whole; a failure is named with the file and the reason.
  void SaveAs(
      const QString& caption, const QString& extension, const QString& filter,
      const std::function<std::string(const QString& path, std::string& problem)>& contents);

  analysis::ViewState state_;
  analysis::ResultList results_;
  analysis::ToolMarks marks_;
  experiment::AnalysisRecord record_;
  Tool tool_ = Tool::kPan;
  bool movingFirst_ = true;                       // which of the two cursors the mouse moves
  double rangeAnchor_ = 0;                        // where the range being drawn began
  std::optional<analysis::TangentMark> tangent_;  // the line of the tangent mark
  QString lastDirectory_;
  RunTableModel* tableModel_ = nullptr;
  QActionGroup* toolGroup_ = nullptr;
};

}  // namespace tarvik
