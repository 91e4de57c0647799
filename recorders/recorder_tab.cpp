/*
 * Builds a recorder tab's frame as free functions, returning raw widget pointers in a RecorderTab:
 * a vertical splitter filling the tab sheet, above it a panel whose chart and hidden table overlap
 * in one grid cell, below it a fixed-height control row, and a chart context menu with the two
 * copy items. The splitter's name is derived from the panel's: "PanelYT" gives "PanelYTSplitter".
 * No signals are connected here; the caller wires the menu items and the copy button.
 */
#include "recorders/recorder_tab.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "recorders/chart.h"
#include "recorders/recorder_export.h"

namespace tarvik {
namespace {

// Every tab built here gets the same row height.
constexpr int kRowHeight = 46;

QTableView* MakeGrid(QWidget* panel, const char* name) {
  auto* grid = new QTableView(panel);
  grid->setObjectName(name);
  grid->hide();
  return grid;
}

}  // namespace

RecorderTab BuildRecorderTab(QWidget* tabSheet, const RecorderTabNames& names) {
  RecorderTab tab;
  auto* splitter = new QSplitter(Qt::Vertical, tabSheet);
  splitter->setObjectName(QString(names.panel) + "Splitter");
  splitter->setChildrenCollapsible(false);
  auto* layout = new QVBoxLayout(tabSheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  // Created without a parent; splitter->addWidget below reparents it.
  tab.panel = new QFrame;
  tab.panel->setObjectName(names.panel);
  auto* panelLayout = new QGridLayout(tab.panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  tab.chart = new TDiagramm(tab.panel);
  tab.chart->setObjectName(names.chart);
  tab.grid = MakeGrid(tab.panel, names.grid);
  panelLayout->addWidget(tab.chart, 0, 0);
  panelLayout->addWidget(tab.grid, 0, 0);

  tab.row = new QWidget;
  tab.row->setFixedHeight(kRowHeight);
  splitter->addWidget(tab.panel);
  splitter->addWidget(tab.row);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);

  tab.menu = new QMenu(tab.chart);
  tab.menu->setObjectName(names.menu);
  tab.asText = tab.menu->addAction("Kopieren als Text");
  tab.asText->setObjectName(names.asText);
  tab.asBitmap = tab.menu->addAction("Kopieren als Bild");
  tab.asBitmap->setObjectName(names.asBitmap);
  tab.chart->SetPopUpMenu(tab.menu);
  return tab;
}

QPushButton* MakeCopyButton(QWidget* row, const char* name, int x, int y, int size) {
  // The button is square: size by size at x, y.
  auto* button = MakeInRow<QPushButton>(row, name, x, y, size, size);
  button->setIcon(QIcon::fromTheme("edit-copy", row->style()->standardIcon(QStyle::SP_FileIcon)));
  button->setToolTip(kCopyButtonHint);
  return button;
}

}  // namespace tarvik
