#pragma once
// Export of one recorder tab: copy as text (clipboard as plain text and HTML table, or
// the data file when a slow run's timer asks), copy the chart as a picture, and the
// right-Shift switch between chart and table. The save directory is shared by all tabs.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "recorders/export_table.h"

class QImage;
class QTableView;
class QWidget;

namespace tarvik {

class ExportGridModel;
class PageHost;
class SaveDirectory;
class TDiagramm;

// A file format a recording can be saved in: the menu item's caption, which titles the
// file dialog too, the file name's extension and the dialog's filter.
struct SaveFormat {
  const char* caption;
  const char* extension;
  const char* filter;
};
inline constexpr SaveFormat kCsvFormat{"Speichern als CSV …", ".csv", "CSV-Dateien (*.csv)"};
inline constexpr SaveFormat kVcdFormat{"Speichern als VCD …", ".vcd", "VCD-Dateien (*.vcd)"};
inline constexpr SaveFormat kPngFormat{"Speichern als Bild …", ".png", "PNG-Bilder (*.png)"};

// Where a copy as text goes: the copy button and menu item copy to the clipboard, the
// recorder's timer keeps the data file up to date.
enum class ExportTarget { Clipboard, DataFile };

class RecorderExport : public QObject {
  Q_OBJECT

 public:
  // Fills `grid` with a model of its own; data files go to `saveDirectory`. The pictures
  // show the recording: `toggleCursor` (if given) takes a live cursor off the chart when
  // called once and puts it back when called again.
  RecorderExport(PageHost& host, SaveDirectory& saveDirectory, TDiagramm& chart, QTableView& grid,
                 std::function<void()> toggleCursor = {});

  // Copy as text of `count` samples; `makeTable` builds the table, `fileName` names the
  // data file within the save directory.
  void CopyAsText(ExportTarget target, size_t count, const std::function<ExportTable()>& makeTable,
                  const std::string& fileName);
  // The chart as drawn, without a live cursor, as a picture on the clipboard.
  void CopyAsPicture();
  // Asks for a file name, suggesting `stem` with the format's extension, and writes
  // `contents()` there whole. A failed write leaves any older file as it was and says
  // why in a message box.
  void SaveAs(const SaveFormat& format, const std::string& stem,
              const std::function<std::string()>& contents);
  // The picture CopyAsPicture copies, as the bytes of a PNG file.
  std::string ChartPng();

 private:
  QImage ChartImage();
  void WriteDataFile(const ExportTable& table, const std::string& fileName);
  void SwapChartAndTable();

  PageHost& host_;
  SaveDirectory& saveDirectory_;
  TDiagramm& chart_;
  QTableView& grid_;
  std::function<void()> toggleCursor_;
  ExportGridModel* model_;
};

// Ctrl + Start of any recorder: choose the save directory, then show it in a box.
void SelectSaveDirectory(PageHost& host, SaveDirectory& saveDirectory);

// The copy buttons' tooltip.
inline constexpr const char* kCopyButtonHint = "Kopieren als Text\n+Strg Kopieren als Bild";

}  // namespace tarvik
