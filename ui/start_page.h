#pragma once
// The "Tarvik" tab: title, edition, version and maker link, the one-click set-up of an
// Arduino Uno R3, and the elements that stay hidden (scrolling sketch listing,
// diagnostic memo, HEX-to-source converter, second link).
#include <QObject>
#include <QString>
#include <functional>

class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QUrl;
class QWidget;

namespace tarvik {

class DeviceLayer;
class PageHost;

class StartPage : public QObject {
  Q_OBJECT

 public:
  // The upload borrows the device layer's serial port; `TimerScroll` scrolls the text.
  StartPage(PageHost& host, DeviceLayer& devices, QTimer& TimerScroll, QWidget* tabSheet);

  void Button3Click();
  void Hex2PasClick();
  void TimerScrollTimer();
  void LabelScrollClick();
  void Label10Click();
  void Label12Click();

  // Dialogs and the browser; tests replace them so nothing waits for a click.
  std::function<bool(const QString&)> confirmUpload;  // OK pressed
  std::function<QString()> chooseHexFile;             // empty when cancelled
  std::function<void(const QString&)> showError;
  std::function<void(const QUrl&)> openUrl;

  QLabel* Label3 = nullptr;
  QLabel* Label11 = nullptr;
  QWidget* PanelScroll = nullptr;
  QLabel* LabelScroll = nullptr;
  QPushButton* Button3 = nullptr;
  QPlainTextEdit* dmemo = nullptr;
  QPushButton* Hex2Pas = nullptr;
  QLabel* LabelVersion = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label12 = nullptr;
  QFileDialog* OpenDialogHEX = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateTitle(QWidget* tab);
  void CreateScrollPanel(QWidget* tab);
  void CreateUploadControls(QWidget* tab);
  void CreateLinks(QWidget* tab);
  void CreateHexDialog(QWidget* tab);
  void AnchorControls();
  QLabel* MakeLink(QWidget* tab, const char* name, const QString& text, const QString& hint);

  PageHost& host_;
  DeviceLayer& devices_;
  QTimer& timerScroll_;
  QWidget* window_;  // parent and title of the dialogs
};

}  // namespace tarvik
