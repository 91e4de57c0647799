/*
 * Presents one run through Qt's model interface: column 0 is x, column i + 1 is the run's column
 * i, and rows are sample indexes. Cells are formatted only when the view asks for them. Show
 * resets the model so that views drop what they hold before run_ changes.
 */
#include "analysis_window/run_table_model.h"

#include "analysis/plot_layout.h"
#include "analysis/result_list.h"

namespace tarvik {

void RunTableModel::Show(const analysis::Run* run) {
  beginResetModel();
  run_ = run;
  endResetModel();
}

int RunTableModel::rowCount(const QModelIndex& parent) const {
  return run_ == nullptr || parent.isValid() ? 0 : static_cast<int>(run_->x.values.size());
}

int RunTableModel::columnCount(const QModelIndex& parent) const {
  return run_ == nullptr || parent.isValid() ? 0 : static_cast<int>(run_->columns.size()) + 1;
}

const analysis::Column& RunTableModel::ColumnAt(int column) const {
  // For example, column 0 is x and column 2 is columns[1].
  return column == 0 ? run_->x : run_->columns[column - 1];
}

QVariant RunTableModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole || run_ == nullptr) return {};
  const double value = ColumnAt(index.column()).values[index.row()];
  return QString::fromStdString(analysis::DecimalComma(value));
}

QVariant RunTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || run_ == nullptr) return {};
  // Row headers count from 1.
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromStdString(analysis::AxisTitle(ColumnAt(section).quantity));
}

}  // namespace tarvik
