// SPDX-License-Identifier: MIT
#pragma once

// A QSortFilterProxyModel that keeps the rows on which a condition is true.
//
//   auto* filter = new quor::FilterProxyModel(this);
//   filter->setSourceModel(sqlTableModel);
//   connect(filter, &quor::FilterProxyModel::conditionError, ...);
//   filter->setCondition("Between(Planet,5,10) and Autor<>''");
//
// The field names of the condition are the source's horizontal header texts (the role
// fieldNameRole, DisplayRole at first); values are read under valueRole (EditRole at
// first). The condition is compiled once, when it is set or the source's columns change;
// after that a change of the source re-evaluates only the rows it touches. A condition
// that does not compile leaves the previous one in force and emits conditionError. Nothing
// raised by the engine leaves the model. The source is a table: rows of the top level.

#include <QSortFilterProxyModel>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <vector>

#include <quor/export.h>
#include <quor/models/row_expression.h>

namespace quor {

class QUOR_EXPORT FilterProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
  Q_PROPERTY(QString condition READ condition WRITE setCondition NOTIFY conditionChanged)
  Q_PROPERTY(int fieldNameRole READ fieldNameRole WRITE setFieldNameRole
                 NOTIFY fieldNameRoleChanged)
  Q_PROPERTY(int valueRole READ valueRole WRITE setValueRole NOTIFY valueRoleChanged)
  Q_PROPERTY(QVariantMap variables READ variables WRITE setVariables NOTIFY variablesChanged)

 public:
  explicit FilterProxyModel(QObject* parent = nullptr);
  ~FilterProxyModel() override;

  // The condition in force (the last one that compiled); empty keeps every row. While the
  // source's columns lack a field it reads (a column went or was renamed), every row shows
  // and conditionError told why; it applies again once they offer the field.
  QString condition() const { return condition_; }
  int fieldNameRole() const { return fieldNameRole_; }
  void setFieldNameRole(int role);
  int valueRole() const { return valueRole_; }
  void setValueRole(int role);
  // Named values the condition may read besides the fields.
  QVariantMap variables() const { return variables_; }
  void setVariables(const QVariantMap& variables);

  // The last compile error; empty after a condition compiled.
  QString errorMessage() const { return error_.message; }

  void setSourceModel(QAbstractItemModel* model) override;

 public slots:
  // Compiles the condition; answers whether it compiled (else the previous one stays).
  bool setCondition(const QString& condition);

 signals:
  void conditionChanged(const QString& condition);
  // The condition did not compile: `start` and `length` mark the token in error in the
  // text (start 1-based, 0 when unknown); the previous condition stays in force.
  void conditionError(const QString& message, int start, int length);
  void fieldNameRoleChanged(int role);
  void valueRoleChanged(int role);
  void variablesChanged(const QVariantMap& variables);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  // The source's columns or header texts changed: the condition in force is compiled again.
  void Recompile();
  bool Apply(const QString& text);
  void ForgetRows(int first, int last);

  // The verdict on each top-level source row, computed once and kept until the row
  // changes: QSortFilterProxyModel asks again about rows that did not change.
  enum Verdict : int8_t { kUnknown = -1, kRejected = 0, kAccepted = 1 };
  mutable std::vector<int8_t> verdicts_;

  QString condition_;
  RowExpression expression_;
  ExpressionError error_;
  int fieldNameRole_ = Qt::DisplayRole;
  int valueRole_ = Qt::EditRole;
  QVariantMap variables_;
  QList<QMetaObject::Connection> sourceConnections_;
};

}  // namespace quor

// Applications may spell the namespace as the library's name.
namespace Quor = quor;
