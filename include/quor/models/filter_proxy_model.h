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
//
// A new condition is computed on every source row before the proxy filters with it: the
// cells it reads are copied from the source once, on the model's thread, and computed on
// worker threads (on this thread when the condition depends on the order of the rows, as
// Random and Now do); the proxy then shows the new rows in one step (a layout change, or
// row signals when few runs of rows change). It reports its progress; a handler of `progress` may let events run and call cancel(),
// which leaves the condition before in force:
//
//   connect(filter, &quor::FilterProxyModel::progress, this, [&](int done, int total) {
//     dialog.setValue(done);
//     QCoreApplication::processEvents();
//     if (dialog.wasCanceled()) filter->cancel();
//   });

#include <QSortFilterProxyModel>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <cstdint>
#include <memory>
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
  Q_PROPERTY(int progressInterval READ progressInterval WRITE setProgressInterval)
  Q_PROPERTY(bool allowFileFunctions READ allowFileFunctions WRITE setAllowFileFunctions
                 NOTIFY allowFileFunctionsChanged)
  Q_PROPERTY(bool showFailingRows READ showFailingRows WRITE setShowFailingRows
                 NOTIFY showFailingRowsChanged)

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
  // Source rows between two reports of `progress` (500 at first; at least 1).
  int progressInterval() const { return progressInterval_; }
  void setProgressInterval(int rows) { progressInterval_ = rows < 1 ? 1 : rows; }

  // Whether a condition may call the functions with files, disks and the system
  // (FileExists, DiskFree, GetEnvironmentVariable...), as TQuor::SetAllowFileFunctions
  // sets it: true at first. Off, such a condition does not compile (conditionError names
  // the function), and a condition in force that calls them stops applying.
  bool allowFileFunctions() const { return allowFileFunctions_; }
  void setAllowFileFunctions(bool allow);
  // What the rows on which the condition's computation fails (a division by zero, a value
  // that is not logical) do: hidden (false, at first) or shown. conditionFailedOnRows
  // tells about them either way.
  bool showFailingRows() const { return showFailingRows_; }
  void setShowFailingRows(bool show);

  // The last compile error; empty after a condition compiled.
  QString errorMessage() const { return error_.message; }

  // A time by which the computations of the condition must end, as TQuor::SetDeadline
  // sets one: setCondition stops there, inside a long computation of one row too, and
  // leaves the condition before in force, telling conditionError "Computation timed out".
  // Afterwards a row whose computation works long past it is rejected. None at first.
  void setDeadline(std::chrono::steady_clock::time_point deadline);
  void clearDeadline();

  void setSourceModel(QAbstractItemModel* model) override;

 public slots:
  // Compiles the condition and computes it on every source row; answers whether it is in
  // force now (else it did not compile, or was cancelled, and the previous one stays).
  bool setCondition(const QString& condition);
  // Stops the computation of a new condition that setCondition is running (called from a
  // handler of `progress`): the condition before stays in force, with the rows it let
  // through. Does nothing otherwise.
  void cancel();

 signals:
  void conditionChanged(const QString& condition);
  // The condition did not compile: `start` and `length` mark the token in error in the
  // text (start 1-based, 0 when unknown); the previous condition stays in force.
  void conditionError(const QString& message, int start, int length);
  // setCondition has computed a new condition on `done` of the source's `total` rows;
  // told every progressInterval rows, never for a source of fewer rows.
  void progress(int done, int total);
  // A new condition is in force, and its computation failed on `count` source rows, the
  // first of them `firstRow` (0-based) with `message`; those rows are hidden or shown as
  // showFailingRows says.
  void conditionFailedOnRows(int count, int firstRow, const QString& message);
  void allowFileFunctionsChanged(bool allow);
  void showFailingRowsChanged(bool show);
  // cancel() stopped setCondition on `condition`, which is not in force.
  void conditionCancelled(const QString& condition);
  void fieldNameRoleChanged(int role);
  void valueRoleChanged(int role);
  void variablesChanged(const QVariantMap& variables);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  // The source's columns or header texts changed: the condition in force is compiled again.
  void Recompile();
  bool Apply(const QString& text);
  // Compiles `text` and computes it on every top-level source row, then puts both in
  // force; false when it did not compile or was cancelled, with nothing changed.
  bool ApplyComputed(const QString& text);
  void ForgetRows(int first, int last);
  enum class ComputeResult { Done, TimedOut, Destroyed };
  // Compute `next` on the source's rows [0, total) into `verdicts`, reporting progress;
  // `cancelled` is set by cancel(), and a change of the source (`changes` counted before)
  // makes them stop early. Left empty, the verdicts are computed as the filter asks.
  ComputeResult ComputeHere(const RowExpression& next, int total, bool& cancelled,
                            quint64 changes, std::vector<int8_t>& verdicts);
  ComputeResult ComputeOnThreads(const RowExpression& next, int total, bool& cancelled,
                                 quint64 changes, std::vector<int8_t>& verdicts);
  // Puts the verdicts of a new condition in force, telling the views in one step.
  void ShowVerdicts(std::vector<int8_t> verdicts, bool wasEmpty);
  bool Shows(int8_t verdict) const;

  // The verdict on each top-level source row, computed once and kept until the row
  // changes: QSortFilterProxyModel asks again about rows that did not change.
  enum Verdict : int8_t { kUnknown = -1, kRejected = 0, kAccepted = 1, kFailed = 2 };
  mutable std::vector<int8_t> verdicts_;

  QString condition_;
  std::unique_ptr<RowExpression> expression_;
  int progressInterval_ = 500;
  bool allowFileFunctions_ = true;
  bool showFailingRows_ = false;
  // The cancel flag of the computation setCondition runs; null outside it.
  bool* cancelled_ = nullptr;
  RunCancellation stop_;  // the deadline of every computation
  // Counts the changes of the source: verdicts computed across one are not kept.
  quint64 sourceChanges_ = 0;
  ExpressionError error_;
  int fieldNameRole_ = Qt::DisplayRole;
  int valueRole_ = Qt::EditRole;
  QVariantMap variables_;
  QList<QMetaObject::Connection> sourceConnections_;
};

}  // namespace quor

// Applications may spell the namespace as the library's name.
namespace Quor = quor;
