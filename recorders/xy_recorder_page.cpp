/*
 * Builds the X-y tab: the controls row, the chart bounds for the chosen combinations and voltage
 * scale, and the tick interval on the shared timer. Each timer tick goes through xytimerTimer to
 * the recorder's Sample, then updates the volt labels, the ink bar and the status line. A chart
 * repaint calls XYDiagramPainted to redraw the recording, and the third handler toggles the cursor
 * marker. The ink bar is indeterminate while stopped and shows the remaining ink while running.
 */
#include "recorders/xy_recorder_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <span>

#include "pages/make_widget.h"
#include "pages/page_host.h"
#include "recorders/chart.h"

namespace tarvik {
namespace {

constexpr int kInitialXyTime = 2;  // "Mittel"

QLabel* MakeCaption(QWidget* parent, const char* name, const char* text) {
  auto* label = Make<QLabel>(parent, name);
  label->setText(QString::fromUtf8(text));
  return label;
}

QComboBox* MakeList(QWidget* parent, const char* name, std::span<const char* const> items) {
  auto* list = Make<QComboBox>(parent, name);
  for (const char* item : items) list->addItem(QString::fromUtf8(item));
  return list;
}

}  // namespace

XyRecorderPage::XyRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory,
                               QTimer& xytimer, QWidget* tabSheet)
    : RecorderPage(host, saveDirectory, xytimer, tabSheet, tarvik::Recorder::kXy,
                   {[this] { xytimerTimer(); }, [this] { XYDiagramPainted(); },
                    [this] { recorder_.ToggleCursor(ChartPlot()); }}),
      recorder_(board) {
  chart->Canvas().SetPenWidth(1);
  CreateControls();
  // xytimeChange is also called directly on the next line, so the timer interval is set whether or
  // not this index change emits a signal.
  xytime->setCurrentIndex(kInitialXyTime);
  xytimeChange();
  // The range 0..kInk, with the recorder's ink starting at kInk, shows a full bar before the first
  // recording.
  SetInkBusy(false);
  ShowInk();
}

// Start/Stop at the left; the X and Y lines; tick interval above the ink bar; the copy
// button at the right.
void XyRecorderPage::CreateControls() {
  auto* row = new QHBoxLayout(controls);
  row->setContentsMargins(4, 4, 4, 4);
  // Tighter than the style's spacing, so the row fits the window's designed width.
  row->setSpacing(4);

  startStop->setFixedSize(56, 53);
  row->addWidget(startStop);

  auto* axes = new QGridLayout;
  ComboBoxXYX = MakeList(controls, "ComboBoxXYX", kXyCombinationNames);
  ComboBoxXYY = MakeList(controls, "ComboBoxXYY", kXyCombinationNames);
  ComboBoxXYY->setMaxVisibleItems(4);
  // Y starts on the B input and X on the A input.
  ComboBoxXYY->setCurrentIndex(1);
  LabelX = MakeCaption(controls, "LabelX", "");
  LabelY = MakeCaption(controls, "LabelY", "");
  for (QLabel* label : {LabelX, LabelY}) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(40);
  }
  axes->addWidget(MakeCaption(controls, "LabelXYX", "X"), 0, 0);
  axes->addWidget(ComboBoxXYX, 0, 1);
  axes->addWidget(LabelX, 0, 2);
  axes->addWidget(MakeCaption(controls, "LabelXYY", "Y"), 1, 0);
  axes->addWidget(ComboBoxXYY, 1, 1);
  axes->addWidget(LabelY, 1, 2);
  row->addLayout(axes);
  connect(ComboBoxXYX, &QComboBox::currentIndexChanged, this, &XyRecorderPage::ComboBoxXYXChange);
  connect(ComboBoxXYY, &QComboBox::currentIndexChanged, this, &XyRecorderPage::ComboBoxXYYChange);

  auto* pace = new QGridLayout;
  xytime = MakeList(controls, "xytime", kXyIntervalNames);
  xytime->setToolTip("Messfolge");
  xybar = Make<QProgressBar>(controls, "xybar");
  xybar->setTextVisible(false);
  pace->addWidget(MakeCaption(controls, "LabelMessfolge", "Messfolge:"), 0, 0);
  pace->addWidget(xytime, 0, 1);
  pace->addWidget(MakeCaption(controls, "LabelTinte", "Tinte:"), 1, 0);
  pace->addWidget(xybar, 1, 1);
  row->addLayout(pace);
  connect(xytime, &QComboBox::currentIndexChanged, this, &XyRecorderPage::xytimeChange);

  row->addStretch();
  copyButton->setFixedSize(32, 53);
  row->addWidget(copyButton);
}

void XyRecorderPage::ApplyVoltageScale(bool threeVolt) {
  // Both axes end at 3.5 V or at 5 V.
  const double full = threeVolt ? 3.5 : 5;
  chart->SetXmax(full);
  chart->SetYmax(full);
  chart->SetYdiv(threeVolt ? 0.5 : 0);
  chart->SetXdiv(0.5);
}

// The window runs the timer while the tab is shown or a recording runs; a start takes
// one tick at once.
void XyRecorderPage::Start() {
  recorder_.Start();
  chart->Invalidate();
  // The bar gets its full range back before ShowInk sets it to 0, the ink right after Start.
  SetInkBusy(false);
  ShowInk();
  ShowRunState();
  FirstSample();
}

// The points stay for repainting and export.
void XyRecorderPage::Stop() {
  recorder_.Stop();
  ShowStopped();
  // A range of 0..0 puts the progress bar into its busy, indeterminate display.
  SetInkBusy(true);
}

void XyRecorderPage::SetInkBusy(bool busy) {
  xybar->setRange(0, busy ? 0 : XyRecording::kInk);
}

void XyRecorderPage::ShowInk() {
  xybar->setValue(recorder_.Ink());
}

// The recording that spends its last ink ends without a status text.
void XyRecorderPage::xytimerTimer() {
  XyReadout readout;
  // The indexes of both lists are read on every tick, so a change of combination moves the cursor
  // at the next tick.
  const XyRecorder::Tick tick =
      recorder_.Sample(ComboBoxXYX->currentIndex(), ComboBoxXYY->currentIndex(), CountsPerVolt(),
                       ChartPlot(), readout);
  // A failed read of either input drops the connection. The labels and the ink bar keep their last
  // values.
  if (tick == XyRecorder::Tick::Failed) {
    host_.Disconnect();
    return;
  }
  LabelX->setText(Volts(readout.voltsX));
  LabelY->setText(Volts(readout.voltsY));
  // When the recording has just filled, Running() is false after this, so the ink bar and status
  // stay at the last counted point.
  if (tick == XyRecorder::Tick::RecordingEnded) ShowRunState();
  if (!Running()) return;
  ShowInk();
  host_.ShowStatus(" Verbleibende XY-Messpunkte: " + QString::number(recorder_.Ink()));
  KeepDataFile();
}

void XyRecorderPage::XYDiagramPainted() {
  recorder_.Repaint(CountsPerVolt(), ChartPlot());
}

void XyRecorderPage::ComboBoxXYXChange() {
  // The X axis spans the chosen combination's range in volts at the current scale.
  const XyAxisRange range = XyCombinationRange(ComboBoxXYX->currentIndex(), CountsPerVolt());
  chart->SetXmin(range.min);
  chart->SetXmax(range.max);
}

void XyRecorderPage::ComboBoxXYYChange() {
  const XyAxisRange range = XyCombinationRange(ComboBoxXYY->currentIndex(), CountsPerVolt());
  chart->SetYmin(range.min);
  chart->SetYmax(range.max);
}

void XyRecorderPage::xytimeChange() {
  // The shared timer's interval changes at once, even during a recording.
  timer_.setInterval(XyTickIntervalMs(xytime->currentIndex()));
}

// Both exports read the counted points of the current or last recording.
ExportTable XyRecorderPage::Table() const {
  return XyTable(recorder_.Points(), CountsPerVolt());
}

HeadedTable XyRecorderPage::Spreadsheet() const {
  return XySpreadsheet(recorder_.Points(), ComboBoxXYX->currentText().toStdString(),
                       ComboBoxXYY->currentText().toStdString(), CountsPerVolt());
}

}  // namespace tarvik
