/*
 * Builds the frame, chart menu and buttons the recorder tabs share, each from the kDesigns row its
 * Recorder kind selects, and turns clicks, menu items and timer ticks into calls to the subclass's
 * Start, Stop, Count, Table, File and Spreadsheet or to RecorderExport. The save items and the
 * analysis item are collected in recordingItems_ and re-enabled from Count() each time the menu
 * opens. A subclass reports its run through FirstSample, ShowRunState and ShowStopped, which set
 * the caption and status texts.
 */
#include "recorders/recorder_page.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "pages/make_widget.h"
#include "pages/page_host.h"
#include "recorders/chart.h"
#include "recorders/data_file.h"

namespace tarvik {
namespace {

// The "&" makes the letter after it the button's mnemonic; ShowRunState switches between the two
// captions.
constexpr const char* kIdle = "&Start";
constexpr const char* kRunning = "&Stop";

// By Recorder: splitter, panel, controls and their height; chart, table, menu, its two
// copy and two save items and the saved files' name, its analysis item; Start/Stop and copy
// button; status texts; chart ranges and captions.
constexpr RecorderDesign kDesigns[] = {
    {"PanelYTSplitter",
     "PanelYT",
     "",
     46,  //
     "ytDiagram",
     "ytgrid",
     "ytmenu",
     "ytAStext",
     "ytASbitmap",
     "ytAScsv",
     "ytASpng",
     "TY",
     "ytAuswerten",
     "ButtonYT",
     "BitBtnYT",
     " TY-Schreiber gestartet",
     " TY-Schreiber beendet",
     false,  //
     {10, 0, 5, 0, "s", "V"}},
    {"SplitterXY",
     "PanelXY",
     "PanelXYControls",
     70,  //
     "xyDiagram",
     "xygrid",
     "xymenu",
     "xyAStext",
     "xyASbitmap",
     "xyAScsv",
     "xyASpng",
     "XY",
     "xyAuswerten",
     "ButtonXY",
     "BitBtnXY",
     nullptr,
     " XY-Schreiber beendet",
     false,  //
     {5, 0, 5, 0, "V", "V"}},
    {"PanelDDSplitter",
     "PanelDD",
     "",
     46,  //
     "ddDiagram",
     "ddgrid",
     "ddmenu",
     "ddAStext",
     "ddASbitmap",
     "ddAScsv",
     "ddASpng",
     "DD",
     "ddAuswerten",
     "ButtonDD",
     "BitBtnDD",
     " Bit-Schreiber gestartet",
     " Bit-Schreiber beendet",
     true,  //
     {10, 0, 8, 1, "s", "Bit"}},
};

}  // namespace

// design_ refers to kDesigns[kind], so the rows must stay in the enum's order: Recorder::kBit is
// 2, the third row. BuildFrame comes first because the menu is parented to the chart and the
// buttons to the controls; the menu lambdas reach export_ only when triggered, so creating it last
// is enough.
RecorderPage::RecorderPage(PageHost& host, SaveDirectory& saveDirectory, QTimer& timer,
                           QWidget* tabSheet, Recorder kind, RecorderHandlers handlers)
    : QObject(tabSheet),
      host_(host),
      timer_(timer),
      kind_(kind),
      design_(kDesigns[static_cast<int>(kind)]),
      handlers_(std::move(handlers)),
      saveDirectory_(saveDirectory) {
  BuildFrame(tabSheet);
  BuildMenuAndButtons();
  SetUpChart();
  plotter_ = std::make_unique<ChartPlotter>(*chart);
  export_ = new RecorderExport(host_, saveDirectory_, *chart, *grid, handlers_.toggleCursor);
  // handlers_.tick, supplied by the owner, runs on every timeout of the shared timer.
  connect(&timer_, &QTimer::timeout, this, [this] { handlers_.tick(); });
}

RecorderPage::~RecorderPage() = default;

// The chart and the hidden table share the panel's one cell; the splitter keeps both
// the panel and the controls from collapsing.
void RecorderPage::BuildFrame(QWidget* tabSheet) {
  splitter = Make<QSplitter>(tabSheet, design_.splitter);
  splitter->setOrientation(Qt::Vertical);
  splitter->setChildrenCollapsible(false);
  auto* tabLayout = new QVBoxLayout(tabSheet);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  tabLayout->addWidget(splitter);

  panel = Make<QFrame>(splitter, design_.panel);
  auto* panelLayout = new QGridLayout(panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  chart = Make<TDiagramm>(panel, design_.chart);
  grid = Make<QTableView>(panel, design_.grid);
  grid->hide();
  panelLayout->addWidget(chart, 0, 0);
  panelLayout->addWidget(grid, 0, 0);

  controls = Make<QWidget>(splitter, design_.controls);
  // The controls keep a fixed height: 46 pixels for Y-t and bit, 70 for X-y.
  controls->setFixedHeight(design_.controlsHeight);
  splitter->addWidget(panel);
  splitter->addWidget(controls);
  // Stretch factors 1 and 0 give all extra height to the panel when the window grows.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
}

// The owner places the two buttons in its controls.
void RecorderPage::BuildMenuAndButtons() {
  menu = Make<QMenu>(chart, design_.menu);
  asText = menu->addAction("Kopieren als Text");
  asText->setObjectName(design_.asText);
  asBitmap = menu->addAction("Kopieren als Bild");
  asBitmap->setObjectName(design_.asBitmap);
  menu->addSeparator();
  // Spreadsheet() runs when the item is chosen, so the file holds the recording as it is at that
  // moment.
  asCsv = AddSaveItem(design_.asCsv, kCsvFormat, [this] { return SpreadsheetText(Spreadsheet()); });
  asPng = AddSaveItem(design_.asPng, kPngFormat, [this] { return export_->ChartPng(); });
  menu->addSeparator();
  toAnalysis = menu->addAction("Auswerten …");
  toAnalysis->setObjectName(design_.toAnalysis);
  // Disabled until EnableSaveItems finds samples; recordingItems_ lets it follow the count like
  // the save items.
  toAnalysis->setEnabled(false);
  recordingItems_.push_back(toAnalysis);
  connect(toAnalysis, &QAction::triggered, this, &RecorderPage::OpenAnalysis);
  classView = menu->addAction("Klasse zeigen …");
  classView->setObjectName(QString(design_.menu) + "Klasse");
  connect(classView, &QAction::triggered, this, [this] { host_.ShowClassView(); });
  // The items are refreshed each time the menu opens, so subclasses never have to report a changed
  // count.
  connect(menu, &QMenu::aboutToShow, this, &RecorderPage::EnableSaveItems);
  chart->SetPopUpMenu(menu);

  startStop = Make<QPushButton>(controls, design_.startStop);
  startStop->setText(kIdle);
  copyButton = Make<QPushButton>(controls, design_.copyButton);
  // Without a theme icon named "edit-copy" the style's standard file icon is used.
  copyButton->setIcon(
      QIcon::fromTheme("edit-copy", controls->style()->standardIcon(QStyle::SP_FileIcon)));
  copyButton->setToolTip(kCopyButtonHint);

  connect(startStop, &QPushButton::clicked, this, &RecorderPage::StartStopClick);
  connect(copyButton, &QPushButton::clicked, this, [this] { CopyAsText(ExportTarget::Clipboard); });
  connect(asText, &QAction::triggered, this, [this] { CopyAsText(ExportTarget::Clipboard); });
  connect(asBitmap, &QAction::triggered, this, &RecorderPage::CopyAsPicture);
}

QAction* RecorderPage::AddSaveItem(const char* objectName, const SaveFormat& format,
                                   std::function<std::string()> contents, QAction* before) {
  auto* item = new QAction(format.caption, menu);
  item->setObjectName(objectName);
  item->setEnabled(false);  // the page starts without a recording
  menu->insertAction(before, item);
  // format is captured by reference and must outlive the item; the inline constants kCsvFormat and
  // kPngFormat do.
  connect(item, &QAction::triggered, this, [this, &format, contents = std::move(contents)] {
    export_->SaveAs(format, design_.fileStem, contents);
  });
  recordingItems_.push_back(item);
  return item;
}

// An empty recording has nothing to save or evaluate; a disabled item says so.
void RecorderPage::EnableSaveItems() {
  // Each item gets the same state: one sample is enough to enable all of them.
  for (QAction* item : recordingItems_) item->setEnabled(Count() > 0);
}

// The analysis works on a copy, which the window asks for: the recording stays as it is.
void RecorderPage::OpenAnalysis() {
  // The enabled state is refreshed only when the menu opens, so the count is checked again here.
  if (Count() > 0) host_.OpenAnalysis(kind_);
}

void RecorderPage::SetUpChart() {
  const ChartStart& start = design_.chartStart;
  // The Y-t row sets Xmax 10 and Ymax 5 with both grid steps 0; the bit row sets Ymax 8 and Ydiv
  // 1.
  chart->SetYmax(start.Ymax);
  chart->SetYdiv(start.Ydiv);
  chart->SetXmax(start.Xmax);
  chart->SetXdiv(start.Xdiv);
  chart->SetCaptionX(start.CaptionX);
  chart->SetCaptionY(start.CaptionY);
  chart->OnPainted = [this](TDiagramm&) { handlers_.painted(); };
}

void RecorderPage::StartStopClick() {
  // Ctrl takes priority: the run state is left untouched.
  if (host_.CtrlHeld()) {
    SelectSaveDirectory(host_, saveDirectory_);
    return;
  }
  if (Running())
    Stop();
  else
    Start();
}

void RecorderPage::FirstSample() {
  // Y-t shows its text before the first tick, the bit recorder after it, and X-y, whose started is
  // nullptr, shows none.
  const bool announce = design_.started != nullptr;
  if (announce && !design_.startedAfterFirstSample) host_.ShowStatus(design_.started);
  handlers_.tick();
  if (announce && design_.startedAfterFirstSample) host_.ShowStatus(design_.started);
}

void RecorderPage::ShowStopped() {
  // The caption reads Running(), so the run must already have stopped, or it would keep showing
  // "&Stop".
  ShowRunState();
  host_.ShowStatus(design_.stopped);
}

void RecorderPage::ShowRunState() {
  startStop->setText(Running() ? kRunning : kIdle);
}

void RecorderPage::KeepDataFile() {
  // Faster runs never write the data file from here; only clipboard copies export them.
  if (timer_.interval() >= kFileWriteIntervalMs) CopyAsText(ExportTarget::DataFile);
}

double RecorderPage::CountsPerVolt() const {
  return host_.CountsPerVolt();
}

QString RecorderPage::Volts(double volts) {
  // QString::number ignores the locale, so 2.3456 becomes "2.35" with a point everywhere.
  return QString::number(volts, 'f', 2);
}

void RecorderPage::CopyAsText(ExportTarget target) {
  // Count() and File() are taken at the call; the table goes as a function for RecorderExport to
  // build.
  export_->CopyAsText(
      target, Count(), [this] { return Table(); }, File());
}

void RecorderPage::CopyAsPicture() {
  export_->CopyAsPicture();
}

}  // namespace tarvik
