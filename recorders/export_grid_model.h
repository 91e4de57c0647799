#pragma once
// The hidden table of a recorder tab: shows the last exported table. The first row and
// the first column look like fixed header cells but hold data like the others.
#include <QAbstractTableModel>

#include "recorders/export_table.h"

namespace tarvik {

class ExportGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetTable(ExportTable table);
  const ExportTable& Table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  ExportTable table_;
};

}  // namespace tarvik
