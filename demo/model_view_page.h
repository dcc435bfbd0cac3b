// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressDialog;
class QSqlTableModel;
class QTableView;

namespace quor {
class ColumnsProxyModel;
class ExpressionEdit;
class FilterProxyModel;
}  // namespace quor

namespace quor::demo {

// The page "Qt model/view": the sample table as Qt's own QSqlTableModel, a calculated
// column added by a ColumnsProxyModel, and a FilterProxyModel whose condition is typed in
// an ExpressionEdit. Each edit that compiles filters the table at once; a long filtering
// shows a progress dialog whose Cancel keeps the filter before.
class ModelViewPage : public QWidget {
  Q_OBJECT
 public:
  // The table read from `databaseFile` through a connection of the page's own.
  explicit ModelViewPage(const QString& databaseFile, QWidget* parent = nullptr);
  ~ModelViewPage() override;

  ExpressionEdit* Condition() const { return condition_; }
  FilterProxyModel* Filter() const { return filter_; }
  ColumnsProxyModel* Columns() const { return columns_; }
  QSqlTableModel* Table() const { return table_; }
  QTableView* View() const { return view_; }
  QLabel* Status() const { return status_; }
  // Raised at each progress report of a new condition's filtering (tests use it).
  std::function<void(QProgressDialog&)> OnFilterProgress;

 private:
  void ConditionEdited();
  void FilterWithProgress(const QString& condition);
  void ShowStatus();
  void CurrentRowChanged(const QModelIndex& current);

  QString connectionName_;
  QSqlTableModel* table_ = nullptr;
  ColumnsProxyModel* columns_ = nullptr;
  FilterProxyModel* filter_ = nullptr;
  ExpressionEdit* condition_ = nullptr;
  QTableView* view_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace quor::demo
