/*
 * Produces the analysis window's exports: the plot as PNG or SVG bytes through an in-memory
 * buffer, a one-page A4 worksheet painted on any paged device and wrapped as PDF, and the workbook
 * bytes made through a scratch file. PageWriter is the one cursor down the worksheet: each Line or
 * Cells call draws at top_ and moves it down one line spacing, so the order of calls is the order
 * on the page. PaintChart always renders the plot at 1000 × 600 and scales the result into its
 * area, so the chart's layout does not follow the window's size on screen.
 */
#include "analysis_window/worksheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <algorithm>

#include "analysis/plot_layout.h"
#include "analysis/xlsx_workbook.h"
#include "analysis_window/plot_view.h"
#include "device/regular_file.h"

namespace tarvik {
namespace {

constexpr QSize kHiddenPlotSize{1000, 600};
// This caps reading the workbook back at 2³¹ bytes (2 GiB).
constexpr std::size_t kWorkbookLimit = std::size_t{1} << 31;

QSize PictureSize(const PlotView& plot) {
  // A hidden plot's widget size is not used; the fixed size takes its place.
  return plot.isVisible() ? plot.size() : kHiddenPlotSize;
}

// Writes lines of text and table rows down the page, each below the last.
class PageWriter {
 public:
  PageWriter(QPainter& painter, const QRectF& page)
      : painter_(painter), page_(page), top_(page.top()) {}

  void Line(const QString& text, int points, bool bold = false) {
    QFont font("Liberation Sans");
    font.setPointSize(points);
    font.setBold(bold);
    painter_.setFont(font);
    // Metrics come from the painter's device, so heights are in device pixels; at 300 dpi a
    // 10-point line is roughly 42 px.
    const QFontMetricsF metrics(font, painter_.device());
    painter_.drawText(QRectF(page_.left(), top_, page_.width(), metrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, text);
    // The cursor moves by the line spacing, which includes leading, rather than by the drawn
    // height.
    top_ += metrics.lineSpacing();
  }
  // A row of cells of equal width.
  void Cells(const QStringList& cells, int points, bool bold = false) {
    QFont font("Liberation Sans");
    font.setPointSize(points);
    font.setBold(bold);
    painter_.setFont(font);
    const QFontMetricsF metrics(font, painter_.device());
    // Cells share the width equally but take at most a quarter of it each: 2 cells get a quarter
    // each, and 8 cells get an eighth each.
    const double width =
        std::min(page_.width() / std::max<qsizetype>(1, cells.size()), page_.width() / 4);
    for (qsizetype i = 0; i < cells.size(); ++i)
      painter_.drawText(QRectF(page_.left() + i * width, top_, width * 0.95, metrics.height()),
                        Qt::AlignRight | Qt::AlignVCenter, cells[i]);
    top_ += metrics.lineSpacing();
  }
  void Skip(double amount) { top_ += amount; }
  double Top() const { return top_; }
  double Remaining() const { return page_.bottom() - top_; }
  double LineHeight(int points) const {
    QFont font("Liberation Sans");
    font.setPointSize(points);
    return QFontMetricsF(font, painter_.device()).lineSpacing();
  }

 private:
  QPainter& painter_;
  QRectF page_;
  double top_;
};

void PaintChart(QCPPainter& painter, PlotView& plot, const QRectF& area) {
  const QSize size = kHiddenPlotSize;
  painter.save();
  painter.translate(area.topLeft());
  // For example, an area of 2000 × 1200 scales the 1000 × 600 rendering by 2 in both directions.
  painter.scale(area.width() / size.width(), area.height() / size.height());
  plot.toPainter(&painter, size.width(), size.height());
  painter.restore();
}

void PaintValues(PageWriter& writer, const analysis::Run& run) {
  constexpr int kPoints = 9;
  writer.Line("Messwerte: " + QString::fromStdString(run.name), 11, true);
  QStringList header{QString::fromStdString(analysis::AxisTitle(run.x.quantity))};
  for (const analysis::Column& column : run.columns)
    header << QString::fromStdString(analysis::AxisTitle(column.quantity));
  writer.Cells(header, kPoints, true);
  const auto fitting =
      static_cast<std::size_t>(std::max(0.0, writer.Remaining() / writer.LineHeight(kPoints)));
  const std::size_t rows = std::min(run.x.values.size(), fitting);
  for (std::size_t i = 0; i < rows; ++i) {
    QStringList cells{QString::fromStdString(analysis::DecimalComma(run.x.values[i]))};
    for (const analysis::Column& column : run.columns)
      cells << QString::fromStdString(analysis::DecimalComma(column.values[i]));
    writer.Cells(cells, kPoints);
  }
}

}  // namespace

QByteArray PlotPng(PlotView& plot) {
  const QSize size = PictureSize(plot);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  plot.toPixmap(size.width(), size.height()).save(&buffer, "PNG");
  return bytes;
}

QByteArray PlotSvg(PlotView& plot) {
  const QSize size = PictureSize(plot);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle("Tarvik – Auswertung");
  QCPPainter painter(&svg);
  plot.toPainter(&painter, size.width(), size.height());
  painter.end();
  return bytes;
}

void PaintWorksheet(QPagedPaintDevice& device, PlotView& plot, const Worksheet& sheet) {
  // Page size, orientation and margins are set before the painter begins, so the page takes them.
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageOrientation(QPageLayout::Portrait);
  device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  QCPPainter painter(&device);
  // The viewport is the area inside the margins, in device pixels, with the page origin at 0, 0.
  const QRectF page(QPointF(0, 0), QSizeF(painter.viewport().size()));
  PageWriter writer(painter, page);
  painter.setPen(Qt::black);
  writer.Line(sheet.title, 16, true);
  writer.Line(sheet.date, 10);
  writer.Skip(writer.LineHeight(10) / 2);
  // The chart spans the full width at 0.6 of it in height, the same 5 : 3 ratio as 1000 × 600, so
  // it is not stretched.
  const QRectF chart(page.left(), writer.Top(), page.width(), page.width() * 0.6);
  PaintChart(painter, plot, chart);
  painter.setPen(Qt::black);
  writer.Skip(chart.height() + writer.LineHeight(10) / 2);
  if (!sheet.results.empty()) writer.Line("Ergebnisse", 12, true);
  for (const analysis::ResultBlock& block : sheet.results) {
    writer.Line(QString::fromStdString(block.title), 10, true);
    for (const analysis::ResultRow& row : block.rows)
      writer.Line("    " + QString::fromStdString(row.shown), 10);
  }
  writer.Skip(writer.LineHeight(10) / 2);
  // Only the first run's values are printed.
  if (sheet.firstRun != nullptr) PaintValues(writer, *sheet.firstRun);
  painter.end();
}

QByteArray WorksheetPdf(PlotView& plot, const Worksheet& sheet) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  // At 300 dpi, every height and width on the page is in these device pixels.
  pdf.setResolution(300);
  pdf.setTitle(sheet.title);
  pdf.setCreator("Tarvik");
  // PaintWorksheet ends the painter, which finishes the PDF into `bytes` before it is returned.
  PaintWorksheet(pdf, plot, sheet);
  return bytes;
}

std::string WorkbookBytes(const std::vector<analysis::Run>& runs,
                          const std::vector<analysis::ResultBlock>& results, std::string& problem) {
  // libxlsxwriter writes to a path: a private scratch directory, whose file is then read
  // back and goes to the target whole through the atomic writer.
  QTemporaryDir scratch;
  if (!scratch.isValid()) {
    problem = scratch.errorString().toStdString();
    return {};
  }
  const std::string path = scratch.filePath("Auswertung.xlsx").toStdString();
  // WriteWorkbook returns an empty string on success, otherwise the reason for the failure.
  problem = analysis::WriteWorkbook(path, scratch.path().toStdString(), runs, results);
  if (!problem.empty()) return {};
  std::string bytes;
  // A FileProblem tests true on failure, and its text becomes the reported problem.
  if (const FileProblem read = ReadRegularFile(path, kWorkbookLimit, bytes)) {
    problem = FileProblemText(read);
    return {};
  }
  return bytes;
}

}  // namespace tarvik
