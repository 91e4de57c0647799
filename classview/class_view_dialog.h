#pragma once
// "Klasse zeigen": the QR code of the class view's address, the address in letters
// large enough to type from the back row, the devices following, and "Beenden". The
// dialog owns the running class view: closing it ends the class view.
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace tarvik {

class ClassView;
struct QrCode;

// A QR code drawn as large as its widget allows, with its quiet zone.
class QrWidget : public QWidget {
 public:
  QrWidget(const QrCode& code, QWidget* parent = nullptr);
  ~QrWidget() override;
  QSize sizeHint() const override { return {360, 360}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<QrCode> code_;
};

class ClassViewDialog : public QDialog {
  Q_OBJECT

 public:
  ClassViewDialog(std::unique_ptr<ClassView> view, QWidget* parent = nullptr);
  ~ClassViewDialog() override;

  ClassView& View() { return *view_; }

  QrWidget* code = nullptr;
  QLabel* address = nullptr;
  QLabel* devices = nullptr;
  QPushButton* quit = nullptr;

 private:
  void ShowDevices(int count);

  std::unique_ptr<ClassView> view_;
};

}  // namespace tarvik
