#pragma once
// The values of one run as a read-only table: x and every column, headed by name and
// unit, numbers with a decimal comma. The model reads the run on demand, so a million
// rows cost nothing until they are scrolled into view.
#include <QAbstractTableModel>

#include "analysis/series.h"

namespace tarvik {

class RunTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit RunTableModel(QObject* parent) : QAbstractTableModel(parent) {}

  // Shows `run` (none: empty); the run must outlive its showing.
  void Show(const analysis::Run* run);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const analysis::Column& ColumnAt(int column) const;

  const analysis::Run* run_ = nullptr;
};

}  // namespace tarvik
