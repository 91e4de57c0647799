/*
 * Builds the start tab: the title and version, a hidden panel of scrolling text, a set-up button
 * with its log memo, a hidden hex converter button and two link labels. The set-up button runs a
 * bootloader upload of the built-in firmware hex. WindowUploadHost routes the upload's questions,
 * log lines, status and Ctrl checks to this page and its PageHost. Plain labels act as clickable
 * controls through the page's event filter. The dialogs and URL opening are function members set
 * in the constructor, so they can be swapped without touching the handlers.
 */
#include "ui/start_page.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include "device/device_layer.h"
#include "device/shown_text.h"
#include "firmware/bootloader_upload.h"
#include "firmware/device_layer_port.h"
#include "firmware/firmware_hex_lines.h"
#include "firmware/hex_to_source.h"
#include "pages/anchors.h"
#include "pages/make_widget.h"
#include "pages/message_box.h"
#include "pages/page_host.h"
#include "pages/timers.h"
#include "ui/meter_paint.h"
#include "ui/start_page_text.h"

namespace tarvik {
namespace {

// This is LabelScroll's height, and it is also the text height NextScrollTop scrolls through.
constexpr int kScrollLabelHeight = 880;
// The tab's client area and the scroll panel as designed: anchored controls keep their
// distances to the edges of these.
constexpr QSize kDesignedTab(429, 426);
constexpr QSize kDesignedScrollPanel(381, 76);
const QString kMakerUrl = QString("https://") + kMakerAddress + "/";
const QString kMakerPageUrl = kMakerUrl + "tarvik/arduino.html";
// mid(4) drops the first four characters of the address.
const QString kMakerDomain = QString(kMakerAddress).mid(4);  // without "www."

// Bold and italic are switched together. A pixel size keeps the text as large as the designed
// layout, whatever the screen's DPI.
QFont PixelFont(const QString& family, int pixels, bool boldItalic) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(boldItalic);
  font.setItalic(boldItalic);
  return font;
}

// Labels draw their text in the palette's highlight colour, which sets titles and links apart.
void UseHighlightColour(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
  widget->setPalette(palette);
}

// Line breaks written as CR or CR LF show as such in the toolkit only as LF.
QString Displayed(const std::string& text) {
  // "\r\n" must be replaced before a lone '\r'. Otherwise every CR LF would become two line
  // breaks.
  return QString::fromStdString(text).replace("\r\n", "\n").replace('\r', '\n');
}

// The upload as the window sees it: memo, status bar, dialogs, Ctrl key and the I/O tab.
class WindowUploadHost : public UploadHost {
 public:
  WindowUploadHost(PageHost& host, StartPage& page) : host_(host), page_(page) {}
  // Upload confirmations go through the page's confirmUpload, so replacing that member also
  // changes what the upload asks.
  bool Confirm(const std::string& text) override { return page_.confirmUpload(Displayed(text)); }
  void ShowMessage(const std::string& text) override {
    host_.ShowMessage(QString::fromStdString(text));
  }
  bool CtrlHeld() override { return host_.CtrlHeld(); }
  void ClearMemo() override { page_.dmemo->clear(); }
  void AppendMemo(const std::string& line) override {
    page_.dmemo->appendPlainText(QString::fromStdString(line));
  }
  void SetStatus(const std::string& text) override {
    host_.ShowStatus(QString::fromStdString(text));
  }
  // Pending events are processed so the memo and status bar repaint while the upload runs inside
  // the click handler.
  void Update() override { QCoreApplication::processEvents(); }
  void Connect() override { host_.Connect(); }
  void ShowIoPage() override { host_.ShowTab(Tab::kIo); }

 private:
  PageHost& host_;
  StartPage& page_;
};

}  // namespace

// The tab is the QObject parent, so the page is destroyed with it. window_ is the tab's top-level
// window, which gives every box its parent and title.
StartPage::StartPage(PageHost& host, DeviceLayer& devices, QTimer& TimerScroll, QWidget* tab)
    : QObject(tab),
      host_(host),
      devices_(devices),
      timerScroll_(TimerScroll),
      window_(tab->window()) {
  // Only Ok counts as consent; any other answer declines the upload.
  confirmUpload = [this](const QString& text) {
    return ShowPlainMessage(window_, QMessageBox::Warning, window_->windowTitle(), text,
                            QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  };
  // A cancelled dialog yields an empty path, which Hex2PasClick treats as nothing to do.
  chooseHexFile = [this] {
    return OpenDialogHEX->exec() == QDialog::Accepted ? OpenDialogHEX->selectedFiles().value(0)
                                                      : QString();
  };
  showError = [this](const QString& text) {
    ShowPlainMessage(window_, QMessageBox::Critical, window_->windowTitle(), text);
  };
  openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

  // All controls must exist before AnchorControls records their positions and before the event
  // filter compares against them.
  CreateTitle(tab);
  CreateScrollPanel(tab);
  CreateUploadControls(tab);
  CreateLinks(tab);
  CreateHexDialog(tab);
  AnchorControls();
  // The timer belongs to the window; the page only reacts to its timeout and toggles it.
  connect(&timerScroll_, &QTimer::timeout, this, &StartPage::TimerScrollTimer);
}

// ---- building the tab --------------------------------------------------------------

void StartPage::CreateTitle(QWidget* tab) {
  Label3 = Make<QLabel>(tab, "Label3", {2, 16, 408, 110});
  Label3->setText("Tarvik");
  Label3->setFont(PixelFont("Arial", 96, true));
  Label3->setAlignment(Qt::AlignCenter);
  UseHighlightColour(Label3);

  Label11 = Make<QLabel>(tab, "Label11", {0, 116, 420, 136});
  Label11->setText("Rubrin Edition");
  Label11->setFont(PixelFont("Sans Serif", 61, true));
  Label11->setAlignment(Qt::AlignCenter);
  Label11->setWordWrap(true);
  UseHighlightColour(Label11);

  LabelVersion = Make<QLabel>(tab, "LabelVersion", {6, 342, 406, 32});
  LabelVersion->setText(Displayed(VersionText(QT_VERSION_STR)));
  LabelVersion->setAlignment(Qt::AlignCenter);
}

void StartPage::CreateScrollPanel(QWidget* tab) {
  PanelScroll = Make<QWidget>(tab, "PanelScroll", {24, 261, 381, 76});
  PanelScroll->setFont(PixelFont("Sans Serif", 15, false));
  PanelScroll->hide();
  // The label starts 98 px above the panel's top and is far taller than the 76 px panel. Only a
  // slice of the text shows at a time, and the timer moves the label to scroll it.
  LabelScroll = Make<QLabel>(PanelScroll, "LabelScroll", {-1, -98, 400, kScrollLabelHeight});
  QFont mono = PixelFont("Monospace", 9, false);
  mono.setStyleHint(QFont::TypeWriter);
  LabelScroll->setFont(mono);
  LabelScroll->setWordWrap(true);
  LabelScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  LabelScroll->setText(Displayed(ScrollText()));
  // The filter lets a click on the text start or stop the scrolling.
  LabelScroll->installEventFilter(this);
}

void StartPage::CreateUploadControls(QWidget* tab) {
  Button3 = Make<QPushButton>(tab, "Button3", {40, 300, 344, 25});
  Button3->setText("&Arduino Uno R3 einmalig einrichten");
  connect(Button3, &QPushButton::clicked, this, &StartPage::Button3Click);

  dmemo = Make<QPlainTextEdit>(tab, "dmemo", {0, 150, 423, 144});
  dmemo->setFont(PixelFont("DejaVu Sans Mono", 11, false));
  dmemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The memo is hidden at first. The upload clears it and appends its log lines to it.
  dmemo->setPlainText("Debugger Hex-Loader");
  dmemo->hide();

  Hex2Pas = Make<QPushButton>(tab, "Hex2Pas", {9, 6, 75, 25});
  Hex2Pas->setText("Hex2Pas");
  Hex2Pas->hide();
  connect(Hex2Pas, &QPushButton::clicked, this, &StartPage::Hex2PasClick);
}

QLabel* StartPage::MakeLink(QWidget* tab, const char* name, const QString& text,
                            const QString& hint) {
  // Unlike the other controls, this is made without Make, so each caller sets the link's geometry
  // itself.
  auto* link = new QLabel(tab);
  link->setObjectName(name);
  link->setText(text);
  link->setToolTip(hint);
  link->setCursor(Qt::PointingHandCursor);
  QFont font = link->font();
  font.setUnderline(true);
  link->setFont(font);
  UseHighlightColour(link);
  // Clicks on the link reach eventFilter, which opens the matching URL.
  link->installEventFilter(this);
  return link;
}

void StartPage::CreateLinks(QWidget* tab) {
  Label10 = MakeLink(tab, "Label10", kMakerAddress, "Zur Startseite von " + kMakerDomain);
  // Wider than designed (88 px from x 160), around the same centre: the address must
  // not be clipped in the fonts found here.
  Label10->setGeometry(114, 380, 180, 13);
  Label10->setAlignment(Qt::AlignCenter);
  Label12 = MakeLink(tab, "Label12", "Arduino und Tarvik",
                     "Zur entsprechenden Internet-Seite auf " + kMakerDomain);
  Label12->setGeometry(2, 380, 102, 13);
  Label12->hide();
}

void StartPage::CreateHexDialog(QWidget* tab) {
  OpenDialogHEX = new QFileDialog(tab, QString::fromUtf8("Binär-Datei hochladen"));
  OpenDialogHEX->setObjectName("OpenDialogHEX");
  OpenDialogHEX->setFileMode(QFileDialog::ExistingFile);
  OpenDialogHEX->setDefaultSuffix("hex");
  OpenDialogHEX->setNameFilter("Arduino HEX-Dateien (*.hex)");
  // The dialog opens with blink.hex preselected; only existing *.hex files can be picked.
  OpenDialogHEX->selectFile("blink.hex");
}

// The title, the set-up button, the memo, the version and the links follow the tab's
// width, and the lower ones its height; the scroll text stays centred in its panel.
void StartPage::AnchorControls() {
  constexpr unsigned kAcross = kAnchorLeft | kAnchorRight;
  const struct {
    QWidget* control;
    unsigned anchors;
  } anchored[] = {
      {Label3, kAcross | kAnchorTop},          {PanelScroll, kAcross},
      {Button3, kAcross | kAnchorBottom},      {dmemo, kAcross | kAnchorBottom},
      {LabelVersion, kAcross | kAnchorBottom}, {Label10, kAcross | kAnchorBottom},
      {Label12, kAnchorLeft | kAnchorBottom},
  };
  // Distances to the edges are measured against the designed tab size. LabelScroll keeps only its
  // top distance, measured inside the panel's designed size, so scrolling is free to move it.
  for (const auto& a : anchored) KeepAnchored(*a.control, a.anchors, kDesignedTab);
  KeepAnchored(*LabelScroll, kAnchorTop, kDesignedScrollPanel);
}

// The labels stand in for clickable controls.
bool StartPage::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release counts as a click, and a press alone does nothing. The event is
  // still passed on, so the labels behave as before.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == LabelScroll) LabelScrollClick();
    if (watched == Label10) Label10Click();
    if (watched == Label12) Label12Click();
  }
  return QObject::eventFilter(watched, event);
}

// ---- handlers ----------------------------------------------------------------------

// The whole upload runs inside this handler; the button stays disabled meanwhile, so
// a click seen at one of the upload's update points cannot start a second one on the
// same port.
void StartPage::Button3Click() {
  // The port is read once, before the upload starts.
  const std::string port = host_.SelectedPort().toStdString();
  DeviceLayerPort serial(devices_);
  WindowUploadHost host(host_, *this);
  // The upload takes its firmware from FirmwareHexLines, its serial access through the device
  // layer, and its timing from the device layer's clock.
  BootloaderUpload upload(serial, host, devices_.clock(), FirmwareHexLines);
  Button3->setEnabled(false);
  try {
    upload.Run(port);
  } catch (const HexFormatError& error) {
    // A malformed firmware hex ends the upload with an error box, after which the button is
    // enabled again.
    showError(QString::fromUtf8(error.what()));
  }
  Button3->setEnabled(true);
}

void StartPage::Hex2PasClick() {
  const QString path = chooseHexFile();
  if (path.isEmpty()) return;
  // An empty result means the conversion succeeded, and nothing is shown.
  const std::string error = ConvertHexToSource(path.toStdString());
  if (!error.empty()) showError(QString::fromStdString(ShownName(error)));  // one line
}

void StartPage::TimerScrollTimer() {
  // The first tick comes after whatever interval the timer already had; from then on the text
  // moves every 100 ms.
  timerScroll_.setInterval(100);
  LabelScroll->move(LabelScroll->x(),
                    NextScrollTop(LabelScroll->y(), kScrollLabelHeight, kMeterPanelHeight));
}

void StartPage::LabelScrollClick() {
  // Each click flips the timer, so one click starts the scrolling and the next stops it.
  SetTimerEnabled(timerScroll_, !timerScroll_.isActive());
}

void StartPage::Label10Click() {
  openUrl(QUrl(kMakerUrl));
}

void StartPage::Label12Click() {
  openUrl(QUrl(kMakerPageUrl));
}

}  // namespace tarvik
