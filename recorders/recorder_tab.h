#pragma once
// The frame every recorder tab shares: above, a panel in which the chart and the hidden
// table of values fill the same area; below a horizontal splitter, a row 46 pixels high
// for the controls; and the chart's context menu with its two copy commands.
#include <QString>

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;

namespace tarvik {

class TDiagramm;

struct RecorderTabNames {
  const char* panel;     // "PanelYT"
  const char* chart;     // "ytDiagram"
  const char* grid;      // "ytgrid"
  const char* menu;      // "ytmenu"
  const char* asText;    // "ytAStext"
  const char* asBitmap;  // "ytASbitmap"
};

struct RecorderTab {
  QFrame* panel = nullptr;
  QWidget* row = nullptr;
  TDiagramm* chart = nullptr;
  QTableView* grid = nullptr;
  QMenu* menu = nullptr;
  QAction* asText = nullptr;
  QAction* asBitmap = nullptr;
};

RecorderTab BuildRecorderTab(QWidget* tabSheet, const RecorderTabNames& names);

// The copy button with its picture and tooltip, at `x`, `y` in the control row.
QPushButton* MakeCopyButton(QWidget* row, const char* name, int x, int y, int size);

// A widget of the control row with its name and place.
template <typename W>
W* MakeInRow(QWidget* row, const char* name, int x, int y, int width, int height) {
  auto* widget = new W(row);
  widget->setObjectName(name);
  widget->setGeometry(x, y, width, height);
  return widget;
}

}  // namespace tarvik
