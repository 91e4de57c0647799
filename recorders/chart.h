#pragma once
// TDiagramm: the self-drawn chart of the recorders. It draws a plot area with grid,
// axes, tick labels and captions and then hands over to its owner (OnPainted), which
// draws the data with Line and Point. It keeps no data of its own.
//
// The chart draws on a persistent image of its own size. Paint redraws that image in
// full; Line and Point draw on it at once, also between paints, so a recorder can add
// one sample without a repaint. The widget's paint event only shows the image, after
// running a Paint that was requested (Invalidate, a changed setting, a new size).
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "recorders/chart_canvas.h"
#include "recorders/chart_model.h"

class QMenu;

namespace tarvik {

class QtChartCanvas;

class TDiagramm : public QWidget {
  Q_OBJECT

 public:
  explicit TDiagramm(QWidget* parent = nullptr);
  ~TDiagramm() override;

  // Published settings. Setting a different value stores it and requests a repaint;
  // the same value does nothing. ColorLine, ColorPoint and MarkerGroesse only store
  // (the next Line or Point uses them at once); MarkerGroesse ignores negative values.
  Colour Color() const { return props_.Color; }
  Colour ColorGrid() const { return props_.ColorGrid; }
  Colour ColorText() const { return props_.ColorText; }
  Colour ColorPoint() const { return props_.ColorPoint; }
  Colour ColorLine() const { return props_.ColorLine; }
  bool Sample() const { return props_.Sample; }
  QString CaptionX() const { return QString::fromStdString(props_.CaptionX); }
  QString CaptionY() const { return QString::fromStdString(props_.CaptionY); }
  QString Caption() const { return QString::fromStdString(props_.Caption); }
  double Xmin() const { return props_.Xmin; }
  double Xmax() const { return props_.Xmax; }
  double Xdiv() const { return props_.Xdiv; }
  double Ymin() const { return props_.Ymin; }
  double Ymax() const { return props_.Ymax; }
  double Ydiv() const { return props_.Ydiv; }
  int BorderLeft() const { return props_.BorderLeft; }
  int BorderRight() const { return props_.BorderRight; }
  int BorderTop() const { return props_.BorderTop; }
  int BorderBottom() const { return props_.BorderBottom; }
  TDiaType Typ() const { return props_.Typ; }
  TMarkerOptions Marker() const { return props_.Marker; }
  int MarkerGroesse() const { return props_.MarkerGroesse; }
  QMenu* PopUpMenu() const { return popUpMenu_; }

  void SetColor(Colour colour);
  void SetColorGrid(Colour colour);
  void SetColorText(Colour colour);
  void SetColorPoint(Colour colour);
  void SetColorLine(Colour colour);
  void SetSample(bool sample);
  void SetCaptionX(const QString& caption);
  void SetCaptionY(const QString& caption);
  void SetCaption(const QString& caption);
  void SetXmin(double value);
  void SetXmax(double value);
  void SetXdiv(double value);
  void SetYmin(double value);
  void SetYmax(double value);
  void SetYdiv(double value);
  void SetBorderLeft(int pixels);
  void SetBorderRight(int pixels);
  void SetBorderTop(int pixels);
  void SetBorderBottom(int pixels);
  void SetTyp(TDiaType typ);
  void SetMarker(TMarkerOptions marker);
  void SetMarkerGroesse(int halfSize);
  // Context menu shown on a right click on the chart (none by default).
  void SetPopUpMenu(QMenu* menu) { popUpMenu_ = menu; }

  // Raised with the chart as sender at the end of every paint, after the grid.
  std::function<void(TDiagramm& sender)> OnPainted;

  // Draws a data line in ColorLine with pen width 2 (value units).
  void Line(double x1, double y1, double x2, double y2);
  // Draws a line from each point to the next as Line would, all at once.
  void Trace(std::span<const PlotPoint> points);
  // Draws the Marker shapes in ColorPoint centred on the value; pen width and mode stay.
  void Point(double x, double y);
  // The transform of the most recent paint.
  int XPixel(double x) const { return transform_.XPixel(x); }
  int YPixel(double y) const { return transform_.YPixel(y); }
  const ChartTransform& Transform() const { return transform_; }

  // Redraws the whole image now: background, axes, sample, then OnPainted.
  void Paint();
  // Requests a repaint: Paint runs at the next paint event of the widget.
  void Invalidate();
  bool RepaintRequested() const { return repaintRequested_; }
  int PaintCount() const { return paintCount_; }

  // The drawing surface; owners may set its pen mode and width directly.
  ChartCanvas& Canvas() { return *canvas_; }
  // The image the chart draws on and shows.
  const QImage& Image() const { return image_; }
  // Lets tests record the drawing on another surface; nullptr restores the image.
  void UseCanvas(ChartCanvas* canvas);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  template <typename T>
  void Assign(T DiagramProperties::*field, const T& value, bool repaint);
  void AfterDirectDrawing();
  void FitImage();

  DiagramProperties props_;
  ChartTransform transform_;
  QImage image_;
  std::unique_ptr<QtChartCanvas> imageCanvas_;
  ChartCanvas* canvas_ = nullptr;
  std::vector<PixelLine> traceLines_;  // reused by Trace
  QMenu* popUpMenu_ = nullptr;
  bool repaintRequested_ = true;
  bool painting_ = false;
  int paintCount_ = 0;
};

}  // namespace tarvik
