/*
 * Serves one ExportTable to a Qt view as a flat grid. SetTable swaps the whole table between begin
 * and end of a model reset, so views drop cached rows and columns.
 */
#include "recorders/export_grid_model.h"

#include <QApplication>
#include <QPalette>

namespace tarvik {

void ExportGridModel::SetTable(ExportTable table) {
  beginResetModel();
  table_ = std::move(table);
  endResetModel();
}

int ExportGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent has no children, as a flat table needs.
  return parent.isValid() ? 0 : table_.Rows();
}

int ExportGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.columns;
}

QVariant ExportGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole)
    return QString::fromStdString(table_.Cell(index.row(), index.column()));
  // Row 0 and column 0 get the button colour to look like headers.
  if (role == Qt::BackgroundRole && (index.row() == 0 || index.column() == 0))
    return QApplication::palette().color(QPalette::Button);
  return {};
}

}  // namespace tarvik
