/*
 * Builds the input/output tab's widgets on the given tab page and wires their signals to the
 * handlers below. It also keeps the tab in step with a DeviceLayer through two timers. Timer2 runs
 * Timer2Timer, which reads both analog inputs and the digital byte, fills meters, lamps and
 * labels, and mirrors the last written outputs. TimerCOM runs Timer1Timer, which blinks Shape1,
 * rescans the serial ports and probes the I²C addresses. Toggle clicks and the slider write
 * outputs through the same DeviceLayer. The connect button stops polling, runs ConnectBoard with a
 * progress object that keeps timers and repaints going, and then restarts polling. countsPerVolt_
 * and shownInputs_ are the state shared between these paths.
 */
#include "ui/io_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWheelEvent>

#include "device/connection.h"
#include "device/device_layer.h"
#include "device/port_discovery.h"
#include "draw/qt_canvas.h"
#include "pages/make_widget.h"
#include "pages/page_host.h"
#include "pages/timers.h"
#include "ui/analog_meter.h"
#include "ui/meter_paint.h"

namespace tarvik {
namespace {

// Lamp fills for an input bit that is 1 (yellow) or 0 (grey); ShowInputs picks one of them for
// each bit.
constexpr Colour kLampOn = RgbColour(255, 255, 0);
constexpr Colour kLampOff = RgbColour(128, 128, 128);
// Semicolon-separated label lists passed to TAnal::SetScale by CheckBox2Change; the 3.3 V list
// leaves empty fields between the whole volts.
constexpr const char* kFiveVoltScale = "0;1;2;3;4;5";
// Default tooltip of the port list; ShowPortListHint swaps it for the doctor's text when the list
// is empty and a cause is found.
constexpr const char* kPortListHint =
    "LINUX erfordert evtl. Freigabe durch z. B.\n\nsudo usermod -aG dialout <Benutzername>\nund "
    "anschließendem LogOut/LogIn";
constexpr const char* kThreeVoltScale = "0;;;1;;;2;;;3;3.3";

// Indexed by bit number in CreateDigitalRows' loop over 0..7, so each array needs exactly eight
// entries.
const char* const kLampHints[8] = {"0\r\nArduino Pin 2", "1\r\nArduino Pin 3", "2\r\nArduino Pin 4",
                                   "3\r\nArduino Pin 5", "4\r\nArduino Pin 6", "5\r\nArduino Pin 7",
                                   "6\r\nArduino Pin 8", "7\r\nArduino Pin 9"};
const char* const kToggleHints[8] = {"Bit 0\r\nArduino Pin 10\r\nDigiSpark Pin 0",
                                     "Bit 1\r\nArduino Pin 11",
                                     "Bit 2\r\nArduino Pin 12",
                                     "Bit 3\r\nArduino Pin 13",
                                     "Bit 4\r\nArduino Pin A2",
                                     "Bit 5\r\nArduino Pin A3",
                                     "Bit 6\r\nArduino Pin A4",
                                     "Bit 7\r\nArduino Pin A5"};

// The texts are UTF-8 literals (umlauts, "²"), hence fromUtf8 rather than an implicit conversion.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect geometry) {
  auto* label = Make<QLabel>(parent, name, geometry);
  label->setText(QString::fromUtf8(text));
  return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* text, QRect geometry) {
  auto* box = Make<QCheckBox>(parent, name, geometry);
  box->setText(QString::fromUtf8(text));
  return box;
}

// Sets only the Window role, which shows only on widgets with autoFillBackground on; the lamps and
// Shape1 switch it on before their first Fill.
void Fill(QWidget* widget, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  widget->setPalette(palette);
}

// Two decimals, e.g. 2.5098 becomes "2.51".
QString Volts(double volts) {
  return QString::number(volts, 'f', 2);
}

// Masks to the low byte and pads to two upper-case digits: 10 gives "0x0A", 255 gives "0xFF", and
// -1 also gives "0xFF" after masking.
QString Hex(int value) {
  return "0x" + QString("%1").arg(value & 0xFF, 2, 16, QChar('0')).toUpper();
}

// The connect procedure's waits, shown in the status bar. Only timers and repaints run
// meanwhile: a click made now (a second "verbinden", "trennen", the upload) is handled
// after the attempt has ended instead of inside it.
class StatusBarProgress : public ConnectProgress {
 public:
  explicit StatusBarProgress(PageHost& host) : host_(host) {}
  void ShowWaiting(const std::string& status) override {
    host_.ShowStatus(QString::fromStdString(status));
  }
  void Update() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

 private:
  PageHost& host_;
};

}  // namespace

// The member initialisers set blinkColour_ before CreatePortControls fills Shape1 with it. The
// timers are connected only after every widget exists, so a first tick never meets a null pointer.
IoPanel::IoPanel(PageHost& host, DeviceLayer& devices, QTimer& Timer2, QTimer& TimerCOM,
                 QWidget* tab)
    : QObject(tab),
      portLister([] { return ListSerialPorts(); }),
      host_(host),
      devices_(devices),
      timer2_(Timer2),
      timerCom_(TimerCOM),
      blinkColour_(kActiveCaptionGradient) {
  CreateMeters(tab);
  CreateDigitalRows(tab);
  CreatePortControls(tab);
  CreateOptions(tab);
  CreateAnalogOutput(tab);
  // Timer2 drives the input polling; TimerCOM drives the blinker, the port rescan and the I²C
  // probes.
  connect(&timer2_, &QTimer::timeout, this, &IoPanel::Timer2Timer);
  connect(&timerCom_, &QTimer::timeout, this, &IoPanel::Timer1Timer);
}

// ---- building the tab --------------------------------------------------------------

TAnal* IoPanel::CreateMeter(QFrame* panel, const char* name, const char* caption) {
  // Frame style and line width decide the margin that contentsRect leaves. They must be set before
  // the meter's geometry is taken from it below.
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  panel->setCursor(Qt::PointingHandCursor);
  auto* meter = new TAnal(panel);
  meter->setObjectName(name);
  meter->setGeometry(panel->contentsRect());  // fills the inside of the bevel
  meter->setFont(panel->font());
  meter->setCursor(Qt::PointingHandCursor);
  meter->SetCaption(caption);
  // A click on any meter flips the 3.3/5 V option (AnalClick).
  connect(meter, &TAnal::clicked, this, &IoPanel::AnalClick);
  return meter;
}

void IoPanel::CreateMeters(QWidget* tab) {
  LabelE1 = MakeLabel(tab, "LabelE1", "Analog Eingang A", {4, 2, 205, 16});
  LabelE1->setToolTip("Arduino Pin A0\r\nDigiSpark Pin 4");
  LabelE2 = MakeLabel(tab, "LabelE2", "Analog-Eingang B", {220, 2, 205, 16});
  LabelE2->setToolTip("Arduino Pin A1\r\nDigiSpark Pin 5");
  Panel1 = Make<QFrame>(tab, "Panel1", {4, 20, 205, kMeterPanelHeight});
  Panel2 = Make<QFrame>(tab, "Panel2", {220, 20, 205, kMeterPanelHeight});
  Anal1 = CreateMeter(Panel1, "Anal1", "A-Eingang");
  Anal2 = CreateMeter(Panel2, "Anal2", "B-Eingang");
}

void IoPanel::CreateDigitalRows(QWidget* tab) {
  MakeLabel(tab, "Label6", "Digitale Eingänge", {4, 162, 205, 16});
  MakeLabel(tab, "Label7", "Digitale Ausgänge", {220, 162, 205, 16});
  PanelIN = Make<QFrame>(tab, "PanelIN", {4, 180, 205, 30});
  PanelOUT = Make<QFrame>(tab, "PanelOUT", {220, 180, 205, 30});
  for (int bit = 0; bit < 8; ++bit) {
    const int fromLeft = 7 - bit;  // bit 0 rightmost, bit 7 leftmost
    // Bit 0 becomes Shape2 and bit 7 Shape9; Shape1 is the port-list blinker.
    const QByteArray lampName = "Shape" + QByteArray::number(bit + 2);
    // x = 6 + fromLeft * 25: bit 0 sits at x 181 and bit 7 at x 6, with 3 pixels between 22-pixel
    // lamps.
    QFrame* lamp = Make<QFrame>(PanelIN, lampName.constData(), {6 + fromLeft * 25, 11, 22, 8});
    // Holds the bit's mask, e.g. bit 3 gives 8.
    lamp->setProperty("Tag", 1 << bit);
    lamp->setToolTip(kLampHints[bit]);
    lamp->setAutoFillBackground(true);
    lamp->setFrameStyle(QFrame::Box);
    Fill(lamp, kLampOff);
    lamps[bit] = lamp;

    const QByteArray toggleName = "ToggleBox" + QByteArray::number(bit);
    QPushButton* toggle =
        Make<QPushButton>(PanelOUT, toggleName.constData(), {6 + fromLeft * 25, 2, 22, 25});
    // The "&" makes the digit a mnemonic, so Alt plus the digit clicks that toggle.
    toggle->setText("&" + QString::number(bit));
    toggle->setCheckable(true);
    toggle->setProperty("Tag", 1 << bit);
    toggle->setToolTip(kToggleHints[bit]);
    // The toggle is captured so that ToggleBoxClick recolours only the one clicked, while it
    // writes the whole byte.
    connect(toggle, &QPushButton::clicked, this, [this, toggle] { ToggleBoxClick(toggle); });
    if (bit != 0) toggle->installEventFilter(this);  // focus-enter writes the outputs too
    toggles[bit] = toggle;
  }
  LabelIN = MakeLabel(tab, "LabelIN", "0", {4, 212, 205, 16});
  LabelIN->setAlignment(Qt::AlignCenter);
  LabelOUT = MakeLabel(tab, "LabelOUT", "0", {220, 212, 205, 16});
  LabelOUT->setAlignment(Qt::AlignCenter);
  // Enter events on these labels refresh their hex tooltips from the device's last bytes
  // (eventFilter).
  LabelIN->installEventFilter(this);
  LabelOUT->installEventFilter(this);
}

void IoPanel::CreatePortControls(QWidget* tab) {
  MakeLabel(tab, "Label9", "Schnittstellen:", {4, 236, 120, 16});
  MakeLabel(tab, "Label14", "Seriell", {4, 252, 120, 16});
  ListBoxCOM = Make<QListWidget>(tab, "ListBoxCOM", {4, 270, 150, 110});
  // Sorted, so row 0 chosen in Button2Click is the alphabetically first port, not the first one
  // scanned.
  ListBoxCOM->setSortingEnabled(true);
  ListBoxCOM->setToolTip(QString::fromUtf8(kPortListHint));
  // Blinks between two colours on each TimerCOM tick as a sign that the port scan is running.
  Shape1 = Make<QFrame>(tab, "Shape1", {160, 270, 30, 10});
  Shape1->setAutoFillBackground(true);
  Fill(Shape1, blinkColour_);

  Button1 = Make<QPushButton>(tab, "Button1", {160, 286, 125, 25});
  Button1->setText("Seriell &verbinden");
  Button1->setToolTip(QString::fromUtf8(
      "Verbindet mit ausgewälter Schnittstelle und\r\nversucht Kommunikation mit der "
      "Hardware.\r\n\r\nStrg: für echtes Norvex- oder Quelor-Interface"));
  Button1->setDefault(true);
  // Disabled until a port is selected; ListBox1SelectionChange enables it.
  Button1->setEnabled(false);
  NoHard = Make<QPushButton>(tab, "NoHard", {160, 316, 125, 25});
  NoHard->setText("Seriell &trennen");
  NoHard->setToolTip("Trennt sofort und wechselt in den Simulations-Betrieb");
  connect(Button1, &QPushButton::clicked, this, &IoPanel::Button1Click);
  connect(NoHard, &QPushButton::clicked, this, &IoPanel::NoHardClick);

  // Hidden lists and buttons: ListBox2 shows every scan in full, and TimerCOM calls Button2Click
  // directly instead of via a click.
  ListBox2 = Make<QListWidget>(tab, "ListBox2", {700, 270, 100, 60});
  ListBox2->setSortingEnabled(true);
  ListBox2->hide();
  Button2 = Make<QPushButton>(tab, "Button2", {700, 340, 75, 25});
  Button2->setText("Button2");
  Button2->hide();
  connect(Button2, &QPushButton::clicked, this, &IoPanel::Button2Click);
  // Both lists trigger the check, but only ListBoxCOM's selection decides whether Button1 is
  // enabled.
  connect(ListBoxCOM, &QListWidget::itemSelectionChanged, this, &IoPanel::ListBox1SelectionChange);
  connect(ListBox2, &QListWidget::itemSelectionChanged, this, &IoPanel::ListBox1SelectionChange);
}

void IoPanel::CreateOptions(QWidget* tab) {
  MakeLabel(tab, "Label13", "Optionen:", {295, 236, 130, 16});
  // Button1Click and NoHardClick tick this box to match the connection state, which recolours the
  // input needles.
  CheckBoxNeedle = MakeCheckBox(tab, "CheckBoxNeedle", "&Rubrin", {295, 254, 130, 20});
  CheckBoxNeedle->setToolTip("Schaltet sich bei bekannter Hardware automatisch an bzw. aus");
  CheckBoxX10 = MakeCheckBox(tab, "CheckBoxX10", "Simulation x10", {295, 276, 130, 20});
  CheckBoxX10->setToolTip(QString::fromUtf8("Simulations-Frequenz um den Faktor 10 erhöhen"));
  CheckBoxAUTO = MakeCheckBox(tab, "CheckBoxAUTO", "Messungen Stop", {295, 298, 130, 20});
  CheckBoxAUTO->setToolTip(QString::fromUtf8(
      "Die laufende Messwert-Abfrage dieser Übersicht \r\nwird an- oder abgeschaltet."));
  // Hidden; it is flipped by a click on a meter or by a template whose voltage differs.
  CheckBox2 = MakeCheckBox(tab, "CheckBox2", "3,3/5 V&olt", {295, 320, 130, 20});
  CheckBox2->setToolTip("Pi Pico vs Arduino");
  CheckBox2->hide();
  connect(CheckBoxNeedle, &QCheckBox::toggled, this, &IoPanel::CheckBoxNeedleChange);
  connect(CheckBoxX10, &QCheckBox::toggled, this, &IoPanel::CheckBoxX10Change);
  connect(CheckBoxAUTO, &QCheckBox::toggled, this, &IoPanel::CheckBoxAUTOChange);
  connect(CheckBox2, &QCheckBox::toggled, this, &IoPanel::CheckBox2Change);

  i2cADDA = MakeLabel(tab, "i2cADDA", "I²C AD/DA", {4, 386, 100, 16});
  i2cDIN = MakeLabel(tab, "i2cDIN", "I²C Eingänge", {110, 386, 100, 16});
  i2cDOUT = MakeLabel(tab, "i2cDOUT", "I²C Ausgänge", {216, 386, 100, 16});
  i2cLCD = MakeLabel(tab, "i2cLCD", "I²C LCD-Display", {322, 386, 105, 16});
  // Each stays hidden until Timer1Timer's probe finds its device.
  for (QLabel* label : {i2cADDA, i2cDIN, i2cDOUT, i2cLCD}) label->hide();
}

// Placed right of the visible width; the program menu's "Erweitert" widens the window.
void IoPanel::CreateAnalogOutput(QWidget* tab) {
  // x 445 lies beyond StartWidth (441), so the panel is clipped away until the window is widened.
  PanelAOUT = Make<QFrame>(tab, "PanelAOUT", {445, 2, 231, 230});
  MakeLabel(PanelAOUT, "Label5", "Analoger Ausgang A", {4, 0, 205, 16});
  Panel3 = Make<QFrame>(PanelAOUT, "Panel3", {4, 18, 205, kMeterPanelHeight});
  Anal3 = CreateMeter(Panel3, "Anal3", "A-Ausgang");
  QLabel* label8 = MakeLabel(PanelAOUT, "Label8", "Analogausgang: PWM oder DAC", {4, 160, 205, 16});
  label8->setToolTip("PWM-Voreinstellung am Arduino: Pin 10~");
  TrackBarDAC = Make<QSlider>(PanelAOUT, "TrackBarDAC", {4, 180, 205, 40});
  TrackBarDAC->setOrientation(Qt::Horizontal);
  // 0..255 fits the uint8_t cast in TrackBarDACChange.
  TrackBarDAC->setRange(0, 255);
  TrackBarDAC->setValue(0);
  TrackBarDAC->setTickPosition(QSlider::TicksAbove);
  TrackBarDAC->setTickInterval(50);
  TrackBarDAC->setPageStep(5);
  // The filter replaces the slider's own wheel handling (one notch, one step).
  TrackBarDAC->installEventFilter(this);
  connect(TrackBarDAC, &QSlider::valueChanged, this, &IoPanel::TrackBarDACChange);
}

int IoPanel::StartWidth() const {
  // With the shown geometry: 220 + 205 + 3 * 4 + 4 = 441.
  return Panel2->x() + Panel2->width() + 3 * Panel1->x() + 4;
}

int IoPanel::WideWidth() const {
  // 2 * 4 + 445 + 231 = 684.
  return 2 * Panel1->x() + PanelAOUT->x() + PanelAOUT->width();
}

bool IoPanel::AnalogOutputShown() const {
  // isHidden reports the panel's own flag, while isVisible would also be false whenever another
  // tab is shown.
  return !PanelAOUT->isHidden();
}

void IoPanel::ShowAnalogOutput(bool shown) {
  PanelAOUT->setVisible(shown);
}

QString IoPanel::SelectedPort() const {
  const QList<QListWidgetItem*> selected = ListBoxCOM->selectedItems();
  // Only the first selected item counts.
  return selected.isEmpty() ? QString() : selected.first()->text();
}

// ---- polling -----------------------------------------------------------------------

void IoPanel::SetPolling(bool ioTabShown) {
  SetTimerEnabled(timer2_, ioTabShown && !CheckBoxAUTO->isChecked());
}

void IoPanel::Timer2Timer() {
  // The new interval takes effect from the next tick: 100 ms while connected, 50 ms otherwise.
  timer2_.setInterval(devices_.IsConnected() ? 100 : 50);
  const int a = devices_.ReadAnalog(1);
  // A negative reading means the read failed; NoHardClick then disconnects the board.
  if (a < 0) NoHardClick();
  const int b = devices_.ReadAnalog(2);
  if (b < 0) NoHardClick();
  Anal1->SetValue(a);
  Anal2->SetValue(b);
  // 5 V mode has 51 counts per volt (255 / 5) and 3.3 V mode about 77.27. A reading of 128 shows
  // "2.51" or "1.66".
  const double perVolt = CheckBox2->isChecked() ? 255 / 3.3 : 51.0;
  voltsA_ = a / perVolt;
  voltsB_ = b / perVolt;
  Anal1->SetCaption(Volts(voltsA_));
  Anal2->SetCaption(Volts(voltsB_));
  const int d = devices_.ReadDigital();
  if (d < 0) NoHardClick();
  ShowInputs(d);
  // ToggleBoxSet writes nothing, so mirroring here cannot start another write.
  if (ToggleBoxGet() != devices_.LastDigitalOut()) ToggleBoxSet();  // a program may have switched
  // The output meter follows the last analog value written, by the slider or by anything else.
  Anal3->SetValue(devices_.LastAnalogOut());
}

void IoPanel::ShowInputs(int d) {
  // shownInputs_ starts at -2, which no read returns, so the first tick always paints. A failed
  // read of -1 lights all eight lamps, because every bit of -1 is 1, and its tooltip shows "0xFF".
  if (d == shownInputs_) return;
  shownInputs_ = d;
  LabelIN->setText(QString::number(d));
  LabelIN->setToolTip(Hex(d));
  for (int bit = 0; bit < 8; ++bit) Fill(lamps[bit], (d >> bit) & 1 ? kLampOn : kLampOff);
}

void IoPanel::Timer1Timer() {
  // Alternates on each tick, i.e. once per TimerCOM interval.
  blinkColour_ = blinkColour_ == kActiveCaptionGradient ? kGreyText : kActiveCaptionGradient;
  Fill(Shape1, blinkColour_);
  Button2Click();
  // Checks Button1 again against the list, which Button2Click may have just rebuilt.
  ListBox1SelectionChange();

  i2cADDA->setVisible(devices_.I2cAnswered());
  i2cDOUT->setVisible(devices_.ProbeI2c(devices_.DigitalOutAddress()));
  // The digital input expander is probed only while no board is connected.
  i2cDIN->setVisible(!devices_.IsConnected() && devices_.ProbeI2c(devices_.DigitalInAddress()));
  i2cLCD->setVisible(devices_.ProbeI2c(devices_.LcdAddress()));  // leaves the LCD selected
}

// The list is rebuilt only when the number of ports changed, so a selection survives
// the refresh every second.
void IoPanel::Button2Click() {
  // Taken before the rescan, so that the first fill also selects row 0.
  const bool wasEmpty = ListBoxCOM->count() == 0;
  ports_ = SplitPortList(portLister());
  ShowPorts(ListBox2);
  // Only the counts are compared: e.g. three ports scanned and three listed leave ListBoxCOM and
  // its selection untouched.
  const bool changed = ListBoxCOM->count() != static_cast<int>(ports_.size());
  if (changed) ShowPorts(ListBoxCOM);
  // After the first fill or a rebuild, the first port is selected, which in turn enables Button1.
  if ((wasEmpty || changed) && ListBoxCOM->count() > 0) ListBoxCOM->setCurrentRow(0);
  ShowPortListHint();
}

// An empty list may have a cause outside the program; the hint then names it.
void IoPanel::ShowPortListHint() {
  std::optional<std::string> cause;
  // The doctor is asked only for an empty list. With no cause found, the default hint is used.
  if (ListBoxCOM->count() == 0) cause = doctor.ForEmptyPortList();
  const QString hint = QString::fromStdString(cause.value_or(kPortListHint));
  // The tooltip is written only when its text changed, not on every one-second refresh.
  if (ListBoxCOM->toolTip() != hint) ListBoxCOM->setToolTip(hint);
}

void IoPanel::ShowPorts(QListWidget* list) const {
  // Cleared and refilled; sorting reorders the entries whatever the order of ports_.
  list->clear();
  for (const std::string& name : ports_) list->addItem(QString::fromStdString(name));
}

void IoPanel::ListBox1SelectionChange() {
  Button1->setEnabled(!ListBoxCOM->selectedItems().isEmpty());
}

// ---- connecting ----------------------------------------------------------------------

// Ctrl tries the older interfaces' line settings first and names them in a box.
void IoPanel::Button1Click() {
  // Stopped because the attempt's waits run timer events (StatusBarProgress::Update), and a poll
  // tick would otherwise read the board while it is being connected.
  timer2_.stop();
  const QString port = SelectedPort();
  LineSettings lines = LineSettings::kFromSettingsFile;
  if (host_.CtrlHeld()) {
    // Names the older interfaces' line settings before the attempt uses them.
    host_.ShowMessage(port + ":19200,8,N,2");
    lines = LineSettings::kOlderInterface;
  }
  StatusBarProgress progress(host_);
  const ConnectionResult result = ConnectBoard(devices_, port.toStdString(), lines, progress);
  host_.ShowStatus(QString::fromStdString(result.status));
  // Sends the slider's value again, so a newly connected board gets the current analog output; the
  // toggles' byte follows only on success.
  TrackBarDACChange();
  if (result.connected) devices_.WriteDigital(static_cast<uint8_t>(ToggleBoxGet()));
  CheckBoxNeedle->setChecked(result.connected);
  // Polling resumes only if "Messungen Stop" is unticked, as CheckBoxAUTOChange would also decide.
  if (!CheckBoxAUTO->isChecked()) timer2_.start();
  // Runs after the status text and the poll restart, so the explanation box comes last.
  if (!result.connected) ExplainFailedConnect(port, result.openError);
}

// In addition to the status text, once per cause and port in a run of the program.
void IoPanel::ExplainFailedConnect(const QString& port, int openError) {
  const std::string name = port.toStdString();
  // The doctor returns text only when it has something to add; nothing is shown otherwise.
  if (const auto text = doctor.AfterFailedConnect(name, devices_.PortPath(name), openError))
    host_.ShowMessage(QString::fromStdString(*text));
}

void IoPanel::NoHardClick() {
  const ConnectionResult result = DisconnectBoard(devices_);
  CheckBoxNeedle->setChecked(result.connected);
  host_.ShowStatus(QString::fromStdString(result.status));
}

// ---- outputs -------------------------------------------------------------------------

void IoPanel::ToggleBoxClick(QPushButton* sender) {
  // The byte is built from all eight toggles, not just the clicked one: with toggles 0 and 2
  // checked it is 5.
  const int v = ToggleBoxGet();
  devices_.WriteDigital(static_cast<uint8_t>(v));
  LabelOUT->setText(QString::number(v));
  ShowToggleState(sender);
}

int IoPanel::ToggleBoxGet() const {
  int sum = 0;
  // E.g. bits 1 and 7 checked sum to 2 + 128 = 130.
  for (int bit = 0; bit < 8; ++bit)
    if (toggles[bit]->isChecked()) sum += 1 << bit;
  return sum;
}

// Shows the last written output byte; setting a toggle from here writes nothing, so no
// intermediate bytes reach the outputs.
void IoPanel::ToggleBoxSet() {
  const int v = devices_.LastDigitalOut();
  for (int bit = 0; bit < 8; ++bit) {
    // setChecked does not emit clicked, so ToggleBoxClick does not run. For example, a byte of 6
    // checks toggles 1 and 2 only.
    toggles[bit]->setChecked(v & (1 << bit));
    ShowToggleState(toggles[bit]);
  }
  LabelOUT->setText(QString::number(v));
}

void IoPanel::ShowToggleState(QPushButton* toggle) {
  QPalette palette = toggle->palette();
  // A checked toggle's digit takes the caption colour; an unchecked one goes back to the
  // application palette's button text.
  palette.setColor(QPalette::ButtonText, toggle->isChecked()
                                             ? ToQColor(kActiveCaptionGradient)
                                             : QApplication::palette().color(QPalette::ButtonText));
  toggle->setPalette(palette);
}

void IoPanel::TrackBarDACChange() {
  const int p = TrackBarDAC->value();
  Anal3->SetValue(p);
  // Uses the current scale: 255 shows "5.00" in 5 V mode and "3.30" in 3.3 V mode.
  Anal3->SetCaption(Volts(p / countsPerVolt_));
  devices_.WriteAnalog(static_cast<uint8_t>(p));
}

// One wheel notch (delta 120) moves one step; smaller deltas move nothing.
bool IoPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TrackBarDAC && event->type() == QEvent::Wheel) {
    // A delta of 240 moves two steps and 60 moves none, since the integer division truncates.
    // setValue clamps to 0..255 and emits valueChanged, which writes the output.
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    TrackBarDAC->setValue(TrackBarDAC->value() + delta / 120);
    // Consumed so that the slider's own wheel handling does not move it as well.
    return true;
  }
  // Only toggles 1 to 7 carry this filter, so focus on toggle 0 writes nothing. The event still
  // goes on to the base class.
  if (event->type() == QEvent::FocusIn)
    for (QPushButton* toggle : toggles)
      if (watched == toggle) ToggleBoxClick(toggle);
  if (event->type() == QEvent::Enter) {
    if (watched == LabelIN) LabelINMouseEnter();
    if (watched == LabelOUT) LabelOUTMouseEnter();
  }
  return QObject::eventFilter(watched, event);
}

// ---- options ---------------------------------------------------------------------------

void IoPanel::CheckBox2Change() {
  const bool threeVolt = CheckBox2->isChecked();
  for (TAnal* meter : {Anal1, Anal2}) {
    // Both input meters get the same scale and a maximum of 255, and are repainted at once.
    meter->SetScale(threeVolt ? kThreeVoltScale : kFiveVoltScale);
    meter->SetMax(255);
    meter->Paint();
  }
  // Matches the per-volt factor that Timer2Timer computes for the inputs.
  countsPerVolt_ = threeVolt ? 255 / 3.3 : 51.0;
  // The window connects this signal to the T-Y and X-Y pages' ApplyVoltageScale.
  emit voltageScaleChanged(threeVolt);
}

void IoPanel::CheckBoxX10Change() {
  devices_.SetSimulationFactor(CheckBoxX10->isChecked() ? 10.0 : 1.0);
}

void IoPanel::CheckBoxAUTOChange() {
  // Follows the box alone; SetPolling also takes into account whether the tab is shown.
  SetTimerEnabled(timer2_, !CheckBoxAUTO->isChecked());
}

void IoPanel::CheckBoxNeedleChange() {
  // Red when ticked (after a successful connect); menu text colour otherwise.
  const Colour needle = CheckBoxNeedle->isChecked() ? kPureRed : kMenuText;
  Anal1->SetNeedleColor(needle);
  Anal2->SetNeedleColor(needle);
}

void IoPanel::LabelINMouseEnter() {
  // Taken from the device's last input byte rather than from the label text.
  LabelIN->setToolTip(Hex(devices_.LastDigitalIn()));
}

void IoPanel::LabelOUTMouseEnter() {
  LabelOUT->setToolTip(Hex(devices_.LastDigitalOut()));
}

void IoPanel::AnalClick() {
  // The flip runs CheckBox2Change through the toggled signal; TakeExperimentPart uses this to
  // apply a template's voltage.
  CheckBox2->setChecked(!CheckBox2->isChecked());
}

}  // namespace tarvik
