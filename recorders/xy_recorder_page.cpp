#include "recorders/xy_recorder_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "device/board.h"
#include "pages/make_widget.h"
#include "pages/page_host.h"
#include "recorders/chart.h"
#include "recorders/recorder_export.h"
#include "recorders/xy_export.h"

namespace tarvik {

namespace {

const QString kStartCaption = "&Start";
const QString kStopCaption = "&Stop";
constexpr int kInitialXyTime = 2;  // "Mittel"
// At this interval and slower a recording keeps its data file up to date.
constexpr int kDataFileIntervalMs = 1000;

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

QString Volts(double value) {
  return QString::number(value, 'f', 2);
}

}  // namespace

XyRecorderPage::XyRecorderPage(PageHost& host, Board& board, SaveDirectory& saveDirectory,
                               QTimer& xytimer, QWidget* tabSheet)
    : QObject(tabSheet),
      host_(host),
      board_(board),
      saveDirectory_(saveDirectory),
      timer_(xytimer) {
  CreateChart(tabSheet);
  xytime->setCurrentIndex(kInitialXyTime);
  xytimeChange();
  SetInkBusy(false);
  ShowInk(XyRecording::kInk);
  connect(&timer_, &QTimer::timeout, this, &XyRecorderPage::xytimerTimer);
  export_ = new XyExport(host_, saveDirectory_, *this);
}

// The chart fills the upper panel (the hidden table shares it); the controls sit in a
// block 70 pixels high below a splitter.
void XyRecorderPage::CreateChart(QWidget* tab) {
  SplitterXY = Make<QSplitter>(tab, "SplitterXY");
  SplitterXY->setOrientation(Qt::Vertical);
  PanelXY = Make<QWidget>(SplitterXY, "PanelXY");
  auto* panelLayout = new QVBoxLayout(PanelXY);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  xyDiagram = Make<TDiagramm>(PanelXY, "xyDiagram");
  xygrid = Make<QTableView>(PanelXY, "xygrid");
  xygrid->hide();
  panelLayout->addWidget(xyDiagram);
  panelLayout->addWidget(xygrid);
  xyDiagram->SetYmax(5);
  xyDiagram->SetYdiv(0);
  xyDiagram->SetXmax(5);
  xyDiagram->SetXdiv(0);
  xyDiagram->SetCaptionX("V");
  xyDiagram->SetCaptionY("V");
  xyDiagram->Canvas().SetPenWidth(1);
  xymenu = Make<QMenu>(xyDiagram, "xymenu");
  xyDiagram->SetPopUpMenu(xymenu);
  xyDiagram->OnPainted = [this](TDiagramm&) { XYDiagramPainted(); };

  SplitterXY->addWidget(PanelXY);
  SplitterXY->addWidget(CreateControls(SplitterXY));
  SplitterXY->setStretchFactor(0, 1);
  SplitterXY->setStretchFactor(1, 0);
  SplitterXY->setCollapsible(1, false);
  auto* tabLayout = new QVBoxLayout(tab);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  tabLayout->addWidget(SplitterXY);
}

// Start/Stop at the left; the X and Y lines; tick interval above the ink bar; the copy
// button at the right.
QWidget* XyRecorderPage::CreateControls(QWidget* parent) {
  auto* block = Make<QWidget>(parent, "PanelXYControls");
  block->setFixedHeight(70);
  auto* row = new QHBoxLayout(block);
  row->setContentsMargins(4, 4, 4, 4);
  // Tighter than the style's spacing, so the row fits the window's designed width.
  row->setSpacing(4);

  ButtonXY = Make<QPushButton>(block, "ButtonXY");
  ButtonXY->setText(kStartCaption);
  ButtonXY->setFixedSize(56, 53);
  connect(ButtonXY, &QPushButton::clicked, this, &XyRecorderPage::ButtonXYClick);
  row->addWidget(ButtonXY);

  auto* axes = new QGridLayout;
  ComboBoxXYX = MakeList(block, "ComboBoxXYX", kXyCombinationNames);
  ComboBoxXYY = MakeList(block, "ComboBoxXYY", kXyCombinationNames);
  ComboBoxXYY->setMaxVisibleItems(4);
  ComboBoxXYY->setCurrentIndex(1);
  LabelX = MakeCaption(block, "LabelX", "");
  LabelY = MakeCaption(block, "LabelY", "");
  for (QLabel* label : {LabelX, LabelY}) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(40);
  }
  axes->addWidget(MakeCaption(block, "LabelXYX", "X"), 0, 0);
  axes->addWidget(ComboBoxXYX, 0, 1);
  axes->addWidget(LabelX, 0, 2);
  axes->addWidget(MakeCaption(block, "LabelXYY", "Y"), 1, 0);
  axes->addWidget(ComboBoxXYY, 1, 1);
  axes->addWidget(LabelY, 1, 2);
  row->addLayout(axes);
  connect(ComboBoxXYX, &QComboBox::currentIndexChanged, this, &XyRecorderPage::ComboBoxXYXChange);
  connect(ComboBoxXYY, &QComboBox::currentIndexChanged, this, &XyRecorderPage::ComboBoxXYYChange);

  auto* pace = new QGridLayout;
  xytime = MakeList(block, "xytime", kXyIntervalNames);
  xytime->setToolTip("Messfolge");
  xybar = Make<QProgressBar>(block, "xybar");
  xybar->setTextVisible(false);
  pace->addWidget(MakeCaption(block, "LabelMessfolge", "Messfolge:"), 0, 0);
  pace->addWidget(xytime, 0, 1);
  pace->addWidget(MakeCaption(block, "LabelTinte", "Tinte:"), 1, 0);
  pace->addWidget(xybar, 1, 1);
  row->addLayout(pace);
  connect(xytime, &QComboBox::currentIndexChanged, this, &XyRecorderPage::xytimeChange);

  row->addStretch();
  BitBtnXY = Make<QPushButton>(block, "BitBtnXY");
  BitBtnXY->setIcon(QIcon::fromTheme(
      "edit-copy", block->style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
  BitBtnXY->setFixedSize(32, 53);
  row->addWidget(BitBtnXY);
  return block;
}

bool XyRecorderPage::IsRecording() const {
  return ButtonXY->text() == kStopCaption;
}

double XyRecorderPage::CountsPerVolt() const {
  return host_.CountsPerVolt();
}

void XyRecorderPage::ApplyVoltageScale(bool threeVolt) {
  const double full = threeVolt ? 3.5 : 5;
  xyDiagram->SetXmax(full);
  xyDiagram->SetYmax(full);
  xyDiagram->SetYdiv(threeVolt ? 0.5 : 0);
  xyDiagram->SetXdiv(0.5);
}

void XyRecorderPage::ButtonXYClick() {
  if (host_.CtrlHeld()) {
    SelectSaveDirectory(host_, saveDirectory_);
    return;
  }
  if (IsRecording())
    StopRecording();
  else
    StartRecording();
}

// The points stay for repainting and export.
void XyRecorderPage::StopRecording() {
  host_.ShowStatus(" XY-Schreiber beendet");
  ButtonXY->setText(kStartCaption);
  SetInkBusy(true);
}

void XyRecorderPage::StartRecording() {
  xyFile = "XY.txt";
  recording_.Start();
  xyDiagram->Invalidate();
  SetInkBusy(false);
  ShowInk(0);
  ButtonXY->setText(kStopCaption);
  xytimerTimer();
}

void XyRecorderPage::SetInkBusy(bool busy) {
  xybar->setRange(0, busy ? 0 : XyRecording::kInk);
}

void XyRecorderPage::ShowInk(int position) {
  xybar->setValue(position);
}

// The cursor moves by two XOR drawings of the marker: the first removes the old one.
// A recording adds a point only when the position has changed.
void XyRecorderPage::xytimerTimer() {
  const int a = board_.ReadAnalog(1);
  if (a < 0) return host_.Disconnect();
  const int b = board_.ReadAnalog(2);
  if (b < 0) return host_.Disconnect();
  const XyPoint point{XyCombination(ComboBoxXYX->currentIndex(), a, b),
                      XyCombination(ComboBoxXYY->currentIndex(), a, b)};
  const double xv = point.X / CountsPerVolt();
  const double yv = point.Y / CountsPerVolt();
  LabelX->setText(Volts(xv));
  LabelY->setText(Volts(yv));

  ChartCanvas& canvas = xyDiagram->Canvas();
  canvas.SetPenMode(PenMode::Xor);
  if (CursorDrawn()) xyDiagram->Point(xyLastX_, xyLastY_);
  if ((xv != xyLastX_ || yv != xyLastY_) && IsRecording()) AddPoint(point, xv, yv);
  xyDiagram->Point(xv, yv);
  canvas.SetPenMode(PenMode::Copy);
  xyLastX_ = xv;
  xyLastY_ = yv;

  if (!IsRecording()) return;
  host_.ShowStatus(" Verbleibende XY-Messpunkte: " + QString::number(xybar->value()));
  if (timer_.interval() >= kDataFileIntervalMs) export_->Label51Click(ExportTarget::DataFile);
}

void XyRecorderPage::AddPoint(XyPoint point, double xv, double yv) {
  const XyRecording::Stored stored = recording_.Store(point);
  if (stored.previous) {
    xyDiagram->Canvas().SetPenMode(PenMode::Copy);
    xyDiagram->Line(stored.previous->X / CountsPerVolt(), stored.previous->Y / CountsPerVolt(), xv,
                    yv);
    xyDiagram->Canvas().SetPenMode(PenMode::Xor);
  }
  if (stored.full)
    ButtonXY->setText(kStartCaption);
  else
    ShowInk(stored.inkLeft);
}

// The repaint has wiped the cursor marker: the next tick draws a new one without
// erasing, and counts as a change.
void XyRecorderPage::XYDiagramPainted() {
  const double perVolt = CountsPerVolt();
  const std::span<const XyPoint> points = recording_.Points();
  for (size_t i = 1; i < points.size(); ++i)
    xyDiagram->Line(points[i - 1].X / perVolt, points[i - 1].Y / perVolt, points[i].X / perVolt,
                    points[i].Y / perVolt);
  xyLastX_ = kNoMarker;
}

void XyRecorderPage::ComboBoxXYXChange() {
  const XyAxisRange range = XyCombinationRange(ComboBoxXYX->currentIndex(), CountsPerVolt());
  xyDiagram->SetXmin(range.min);
  xyDiagram->SetXmax(range.max);
}

void XyRecorderPage::ComboBoxXYYChange() {
  const XyAxisRange range = XyCombinationRange(ComboBoxXYY->currentIndex(), CountsPerVolt());
  xyDiagram->SetYmin(range.min);
  xyDiagram->SetYmax(range.max);
}

void XyRecorderPage::xytimeChange() {
  timer_.setInterval(XyTickIntervalMs(xytime->currentIndex()));
}

}  // namespace tarvik
