/*
 * Builds the "Klasse zeigen" dialog around a running ClassView: a QR code of the first URL, every
 * URL in doubled text, a device count and a close button. The dialog takes ownership of the view
 * and deletes itself when closed, so closing it also destroys the class view. QrWidget keeps its
 * own copy of the code and paints it centred, in whole-pixel modules.
 */
#include "classview/class_view_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "classview/class_view.h"
#include "classview/qr_code.h"

namespace tarvik {
namespace {

constexpr int kQuietZone = 4;  // light modules around the code, as readers expect

QFont Scaled(QFont font, double factor) {
  // A font set in points has no pixel size (pixelSize is not positive), so the scaling starts from
  // 11 px instead; with a factor of 2.0 that gives 22 px.
  font.setPixelSize(int(font.pixelSize() > 0 ? font.pixelSize() * factor : 11 * factor));
  return font;
}

}  // namespace

QrWidget::QrWidget(const QrCode& code, QWidget* parent)
    : QWidget(parent), code_(std::make_unique<QrCode>(code)) {
  setMinimumSize(240, 240);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QrWidget::~QrWidget() = default;

void QrWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int side = std::min(width(), height());
  painter.fillRect(rect(), Qt::white);
  // A failed encoding has size 0, and the widget then shows only the white square.
  if (code_->size == 0) return;
  const int modules = code_->size + 2 * kQuietZone;
  // For example, a 25-module code plus two quiet zones of 4 is 33 modules; a 360 px side gives 10
  // px modules, which use 330 px.
  const int module = side / modules;  // whole pixels: no blurred edges for the camera
  // This centres the used square and then skips the quiet zone: a width of 400 with 33 modules of
  // 10 px gives (400 - 330) / 2 + 40 = 75.
  const int left = (width() - module * modules) / 2 + kQuietZone * module;
  const int top = (height() - module * modules) / 2 + kQuietZone * module;
  for (int y = 0; y < code_->size; ++y)
    for (int x = 0; x < code_->size; ++x)
      if (code_->Dark(x, y))
        painter.fillRect(left + x * module, top + y * module, module, module, Qt::black);
}

ClassViewDialog::ClassViewDialog(std::unique_ptr<ClassView> view, QWidget* parent)
    : QDialog(parent), view_(std::move(view)) {
  setObjectName("ClassViewDialog");
  setWindowTitle("Klasse zeigen");
  // Deleting the dialog deletes view_, so the class view ends when the dialog is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  const std::vector<std::string> urls = view_->Urls();

  auto* layout = new QVBoxLayout(this);
  auto* hint =
      new QLabel("Mit dem Handy den Code scannen oder die Adresse im Browser eingeben:", this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  // Without any URL, the empty string is encoded.
  code = new QrWidget(EncodeQr(urls.empty() ? std::string() : urls.front()), this);
  code->setObjectName("ClassViewCode");
  layout->addWidget(code, 1);

  QStringList lines;
  for (const std::string& url : urls) lines << QString::fromStdString(url);
  address = new QLabel(lines.join('\n'), this);
  address->setObjectName("ClassViewAddress");
  address->setFont(Scaled(font(), 2.0));
  address->setTextInteractionFlags(Qt::TextSelectableByMouse);
  address->setAlignment(Qt::AlignCenter);
  layout->addWidget(address);

  devices = new QLabel(this);
  devices->setObjectName("ClassViewDevices");
  devices->setFont(Scaled(font(), 1.5));
  devices->setAlignment(Qt::AlignCenter);
  layout->addWidget(devices);
  // The current count is shown at once, so the label is not blank until the first devicesChanged
  // signal.
  ShowDevices(view_->Devices());
  connect(view_.get(), &ClassView::devicesChanged, this, &ClassViewDialog::ShowDevices);

  quit = new QPushButton("Beenden", this);
  quit->setObjectName("ClassViewQuit");
  connect(quit, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(quit, 0, Qt::AlignRight);
  resize(520, 680);
}

ClassViewDialog::~ClassViewDialog() = default;

void ClassViewDialog::ShowDevices(int count) {
  devices->setText(count == 1 ? QString("1 Gerät verbunden")
                              : QString("%1 Geräte verbunden").arg(count));
}

}  // namespace tarvik
