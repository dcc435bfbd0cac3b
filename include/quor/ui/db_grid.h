// SPDX-License-Identifier: MIT
#pragma once

// The data-aware grid: a table view of a dataset reached through a data source. Columns
// follow the dataset's field order with the fields' display labels as titles; rows are the
// records the dataset's filter accepts; the grid follows the dataset's current record and
// moves it when the user picks another row. An owner may choose each cell's background
// in OnDrawColumnCell, which runs with the row's record made active in the dataset, so
// that field reads (and a TQuor's AsBoolean) see that record while the current record
// stays where it is.

#include <QColor>
#include <QRect>
#include <QTableView>
#include <functional>
#include <memory>

#include <quor/export.h>
#include <quor/db/dataset.h>
#include <quor/ui/data_source.h>

namespace quor {

class TDBGridModel;

// What the cell-drawing hook is told about the cell being drawn.
struct QUOR_EXPORT TDrawCellInfo {
  int Row = -1;          // row of the grid, from 0
  int Column = -1;       // column of the grid, from 0 (= the field's position)
  int RecordIndex = -1;  // the record shown on the row (store position)
  TField* Field = nullptr;
  QRect Rect;
  bool Selected = false;  // the cell is the grid's current cell
};

class QUOR_EXPORT TDBGrid : public QTableView {
  Q_OBJECT

 public:
  explicit TDBGrid(QWidget* parent = nullptr);
  ~TDBGrid() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const;  // the source's dataset, or none

  // Runs for every painted cell before its text is drawn. `background` holds the colour the
  // grid would use; the handler may replace it. The dataset's active record is the row's.

  // Rows of the grid and the records they show; -1 where there is none.
  int RowCount() const;
  int RecordOfRow(int row) const;
  int RowOfRecord(int recordIndex) const;
  // The row of the dataset's current record, -1 when none.
  int CurrentRow() const;

  // The background colour the grid gives a cell, the hook included, as painting uses it.
  QColor CellBackground(int row, int column);

 Q_SIGNALS:
  // Runs for every painted cell before its text is drawn. `background` holds the colour the
  // grid would use; a receiver may replace it. The dataset's active record is the row's.
  void OnDrawColumnCell(const quor::TDrawCellInfo& cell, QColor& background);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  class Link;
  class Delegate;
  friend class Delegate;

  // Data-link notices.
  void Relink();
  void Reload();
  void FollowCurrent();
  void ShowState();
  void FitColumns();
  // The cell's background after the owner's hook, which runs with the row's record active.
  QColor Background(int row, int column, const QRect& rect, bool selected,
                    const QColor& standard);

  std::unique_ptr<TDBGridModel> model_;
  std::unique_ptr<Link> link_;
  bool following_ = false;  // moving the view to the dataset's record, not the other way
};

}  // namespace quor
