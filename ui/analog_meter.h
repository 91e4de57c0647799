#pragma once
// TAnal: a self-drawn moving-needle panel meter. Every accepted property write redraws
// it at once; a refused or unchanged value draws nothing.
#include <QImage>
#include <QWidget>

#include "ui/meter_paint.h"

namespace tarvik {

class TAnal : public QWidget {
  Q_OBJECT

 public:
  explicit TAnal(QWidget* parent = nullptr);

  Colour BKColor() const { return look_.BKColor; }
  Colour BBColor() const { return look_.BBColor; }
  Colour NeedleColor() const { return look_.NeedleColor; }
  int Value() const { return look_.Value; }
  int Max() const { return look_.Max; }
  int Minor() const { return look_.Minor; }
  QString Scale() const { return QString::fromStdString(look_.Scale); }
  QString Caption() const { return QString::fromStdString(look_.Caption); }

  void SetBKColor(Colour colour);
  void SetBBColor(Colour colour);
  void SetNeedleColor(Colour colour);
  void SetValue(int value);
  void SetMax(int max);                 // accepted when greater than 1
  void SetMinor(int minor);             // accepted in 0..10
  void SetScale(const QString& scale);  // accepted when longer than 2 characters
  void SetCaption(const QString& caption);

  // Draws the meter into a fresh image and shows it.
  void Paint();
  int PaintCount() const { return paintCount_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  template <typename T>
  void Assign(T MeterLook::*field, const T& value, bool acceptable);

  MeterLook look_;
  QImage frame_;
  int paintCount_ = 0;
};

}  // namespace tarvik
