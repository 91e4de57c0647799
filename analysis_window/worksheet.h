#pragma once
// What the analysis window writes out: the plot as PNG or SVG bytes, the one-page A4
// worksheet (title line, date, chart, results, the first rows of the first run's values)
// for PDF and the printer, and the spreadsheet workbook.
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "analysis/result_list.h"
#include "analysis/series.h"

class QPagedPaintDevice;

namespace tarvik {

class PlotView;

// The plot as drawn, at its size on screen (a hidden plot at 1000 × 600).
QByteArray PlotPng(PlotView& plot);
QByteArray PlotSvg(PlotView& plot);

struct Worksheet {
  QString title;  // "Tarvik – Auswertung: TY-Schreiber"
  QString date;   // "17.12.2026, 14:05 Uhr"
  std::vector<analysis::ResultBlock> results;
  const analysis::Run* firstRun = nullptr;
};

// The worksheet on one A4 page of `device` (a PDF writer or a printer), in black on white.
void PaintWorksheet(QPagedPaintDevice& device, PlotView& plot, const Worksheet& sheet);
QByteArray WorksheetPdf(PlotView& plot, const Worksheet& sheet);

// The workbook's bytes; on failure empty, with the reason in `problem`.
std::string WorkbookBytes(const std::vector<analysis::Run>& runs,
                          const std::vector<analysis::ResultBlock>& results, std::string& problem);

}  // namespace tarvik
