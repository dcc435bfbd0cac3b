// SPDX-License-Identifier: MIT
#pragma once

// A proxy that shows every column of its source and adds calculated ones after them, each
// the value of an expression on the row.
//
//   auto* columns = new quor::ColumnsProxyModel(this);
//   columns->setSourceModel(sqlTableModel);
//   columns->addColumn("Year", "Year(T.Date)");
//
// Field names and values are read from the source as by FilterProxyModel. A calculated
// cell that fails shows nothing, with the message as its tooltip. When a source row
// changes, its calculated cells are reported changed too. The source is a table: rows of
// the top level.

#include <QIdentityProxyModel>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <memory>
#include <vector>

#include <quor/export.h>
#include <quor/models/row_expression.h>

namespace quor {

class QUOR_EXPORT ColumnsProxyModel : public QIdentityProxyModel {
  Q_OBJECT
  Q_PROPERTY(int fieldNameRole READ fieldNameRole WRITE setFieldNameRole
                 NOTIFY fieldNameRoleChanged)
  Q_PROPERTY(int valueRole READ valueRole WRITE setValueRole NOTIFY valueRoleChanged)
  Q_PROPERTY(QVariantMap variables READ variables WRITE setVariables NOTIFY variablesChanged)
  Q_PROPERTY(int calculatedColumnCount READ calculatedColumnCount NOTIFY calculatedColumnsChanged)
  Q_PROPERTY(bool allowFileFunctions READ allowFileFunctions WRITE setAllowFileFunctions
                 NOTIFY allowFileFunctionsChanged)

 public:
  explicit ColumnsProxyModel(QObject* parent = nullptr);
  ~ColumnsProxyModel() override;

  int fieldNameRole() const { return fieldNameRole_; }
  void setFieldNameRole(int role);
  int valueRole() const { return valueRole_; }
  void setValueRole(int role);
  QVariantMap variables() const { return variables_; }
  void setVariables(const QVariantMap& variables);

  // Whether an expression may call the functions with files, disks and the system, as
  // TQuor::SetAllowFileFunctions sets it (true at first). Off, such an expression does not
  // compile (expressionError names the function); a column that calls them shows nothing.
  bool allowFileFunctions() const { return allowFileFunctions_; }
  void setAllowFileFunctions(bool allow);

  int calculatedColumnCount() const { return static_cast<int>(columns_.size()); }
  QString calculatedColumnTitle(int index) const;
  QString calculatedColumnExpression(int index) const;

  // Adds a column after the others; answers whether the expression compiled. One that
  // does not adds nothing and emits expressionError.
  bool addColumn(const QString& title, const QString& expression);
  // Gives a calculated column another expression; one that does not compile leaves the
  // column as it was and emits expressionError.
  bool setColumnExpression(int index, const QString& expression);
  void removeColumn(int index);
  void clearColumns();

  // A time by which the computations of the calculated columns must end, as
  // TQuor::SetDeadline sets one: a cell whose computation works long past it is empty,
  // its tooltip "Computation timed out". None at first.
  void setDeadline(std::chrono::steady_clock::time_point deadline);
  void clearDeadline();

  void setSourceModel(QAbstractItemModel* model) override;

  // --- QAbstractItemModel ----------------------------------------------------------------
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  void expressionError(const QString& message, int start, int length);
  void calculatedColumnsChanged();
  void fieldNameRoleChanged(int role);
  void valueRoleChanged(int role);
  void variablesChanged(const QVariantMap& variables);
  void allowFileFunctionsChanged(bool allow);

 private:
  struct Column {
    QString title;
    std::unique_ptr<RowExpression> expression;
  };
  int SourceColumns() const;
  bool IsCalculated(const QModelIndex& index) const;
  bool Compile(RowExpression& expression, const QString& text);
  void RecompileAll();
  void SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

  std::vector<Column> columns_;
  int fieldNameRole_ = Qt::DisplayRole;
  int valueRole_ = Qt::EditRole;
  QVariantMap variables_;
  bool allowFileFunctions_ = true;
  QList<QMetaObject::Connection> sourceConnections_;
  RunCancellation stop_;  // the deadline of every computation
};

}  // namespace quor

namespace Quor = quor;
