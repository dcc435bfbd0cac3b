// SPDX-License-Identifier: MIT
#include "models/filter_proxy_model.h"

#include <QPointer>
#include <algorithm>

#include "models/parallel_verdicts.h"
#include "ui/qt_text.h"

namespace quor {

FilterProxyModel::FilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent), expression_(std::make_unique<RowExpression>()) {
  expression_->SetCancellation(&stop_);
  // Inserted, removed and changed source rows are filtered as they come, each on its own.
  setDynamicSortFilter(true);
}

FilterProxyModel::~FilterProxyModel() {
  if (cancelled_) *cancelled_ = true;
}

void FilterProxyModel::setSourceModel(QAbstractItemModel* model) {
  for (const auto& c : sourceConnections_) disconnect(c);
  sourceConnections_.clear();
  verdicts_.clear();
  if (model) {
    // Connected before the base class connects: the verdicts of the rows a change touches
    // are forgotten before the base class asks about them.
    auto forgetAll = [this] {
      ++sourceChanges_;
      verdicts_.clear();
    };
    sourceConnections_
        << connect(model, &QAbstractItemModel::dataChanged, this,
                   [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                     ++sourceChanges_;
                     if (!topLeft.parent().isValid()) ForgetRows(topLeft.row(), bottomRight.row());
                   })
        << connect(model, &QAbstractItemModel::rowsInserted, this,
                   [this](const QModelIndex& parent, int first, int last) {
                     ++sourceChanges_;
                     if (parent.isValid() || first > static_cast<int>(verdicts_.size())) return;
                     verdicts_.insert(verdicts_.begin() + first, last - first + 1, kUnknown);
                   })
        << connect(model, &QAbstractItemModel::rowsRemoved, this,
                   [this](const QModelIndex& parent, int first, int last) {
                     ++sourceChanges_;
                     if (parent.isValid() || first >= static_cast<int>(verdicts_.size())) return;
                     const int end = std::min<int>(last + 1, static_cast<int>(verdicts_.size()));
                     verdicts_.erase(verdicts_.begin() + first, verdicts_.begin() + end);
                   })
        << connect(model, &QAbstractItemModel::rowsMoved, this, forgetAll)
        << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, forgetAll)
        << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, forgetAll);
  }
  QSortFilterProxyModel::setSourceModel(model);
  if (model) {
    auto recompile = [this] { Recompile(); };
    sourceConnections_ << connect(model, &QAbstractItemModel::headerDataChanged, this,
                                  [this](Qt::Orientation o, int, int) {
                                    if (o == Qt::Horizontal) Recompile();
                                  })
                       << connect(model, &QAbstractItemModel::columnsInserted, this, recompile)
                       << connect(model, &QAbstractItemModel::columnsRemoved, this, recompile)
                       << connect(model, &QAbstractItemModel::columnsMoved, this, recompile)
                       << connect(model, &QAbstractItemModel::modelReset, this, recompile);
  }
  Recompile();
}

void FilterProxyModel::setFieldNameRole(int role) {
  if (role == fieldNameRole_) return;
  fieldNameRole_ = role;
  Recompile();
  emit fieldNameRoleChanged(role);
}

void FilterProxyModel::setValueRole(int role) {
  if (role == valueRole_) return;
  valueRole_ = role;
  Recompile();
  emit valueRoleChanged(role);
}

void FilterProxyModel::setVariables(const QVariantMap& variables) {
  if (variables == variables_) return;
  variables_ = variables;
  Recompile();
  emit variablesChanged(variables);
}

bool FilterProxyModel::setCondition(const QString& condition) {
  if (!ApplyComputed(condition)) return false;
  if (condition == condition_) return true;
  condition_ = condition;
  emit conditionChanged(condition);
  return true;
}

void FilterProxyModel::setDeadline(std::chrono::steady_clock::time_point deadline) {
  stop_.deadline = deadline;
  stop_.hasDeadline = true;
}

void FilterProxyModel::clearDeadline() { stop_.hasDeadline = false; }

void FilterProxyModel::cancel() {
  if (cancelled_) *cancelled_ = true;
}

bool FilterProxyModel::ApplyComputed(const QString& text) {
  auto next = std::make_unique<RowExpression>();
  next->SetCancellation(&stop_);
  next->SetAllowFileFunctions(allowFileFunctions_);
  ExpressionError error;
  if (!next->Compile(text, sourceModel(), fieldNameRole_, valueRole_, variables_, error)) {
    error_ = error;
    emit conditionError(error.message, error.start, error.length);
    return false;
  }
  // A call from a handler of `progress` (a newer condition) ends the computation running.
  if (cancelled_) *cancelled_ = true;
  bool cancelled = false;
  bool* const outer = cancelled_;
  cancelled_ = &cancelled;
  const quint64 changes = sourceChanges_;
  std::vector<int8_t> verdicts;
  QAbstractItemModel* source = sourceModel();
  const int total = source ? source->rowCount() : 0;
  const ComputeResult computed = source && ParallelVerdicts::Applies(*next)
                                     ? ComputeOnThreads(*next, total, cancelled, changes, verdicts)
                                     : ComputeHere(*next, total, cancelled, changes, verdicts);
  if (computed == ComputeResult::Destroyed) return false;  // `cancelled` went with the model
  cancelled_ = outer;
  if (computed == ComputeResult::TimedOut) {
    error_ = {ToQString(SQuorTimedOut), 0, 0, 0};
    emit conditionError(error_.message, 0, 0);
    return false;
  }
  if (cancelled) {
    emit conditionCancelled(text);
    return false;
  }
  error_ = ExpressionError();
  const bool wasEmpty = !expression_ || expression_->Empty();
  expression_ = std::move(next);
  // The rows whose computation failed, told once the condition is in force.
  int failed = 0;
  int firstFailed = -1;
  for (size_t row = 0; row < verdicts.size(); ++row) {
    if (verdicts[row] != kFailed) continue;
    if (failed++ == 0) firstFailed = static_cast<int>(row);
  }
  // Verdicts computed before a change of the source may be stale: those rows are computed
  // again as the filter asks about them.
  if (sourceChanges_ == changes) {
    ShowVerdicts(std::move(verdicts), wasEmpty);
  } else {
    verdicts_.clear();
    invalidate();
  }
  if (failed > 0) {
    // The message is the first failing row's, computed again: the workers keep none.
    QString message;
    bool failedAgain = false;
    if (firstFailed < source->rowCount())
      expression_->Accepts(firstFailed, QModelIndex(), &failedAgain, &message);
    emit conditionFailedOnRows(failed, firstFailed, message);
  }
  return true;
}

FilterProxyModel::ComputeResult FilterProxyModel::ComputeHere(const RowExpression& next,
                                                              int total, bool& cancelled,
                                                              quint64 changes,
                                                              std::vector<int8_t>& verdicts) {
  verdicts.reserve(total);
  for (int row = 0; row < total && !cancelled; ++row) {
    if (row > 0 && row % progressInterval_ == 0) {
      QPointer<FilterProxyModel> alive(this);
      emit progress(row, total);
      if (!alive) return ComputeResult::Destroyed;
      // A handler may let events run, which may shrink the source.
      if (cancelled || sourceChanges_ != changes) break;
    }
    bool failed = false;
    const bool accepted = next.Accepts(row, QModelIndex(), &failed);
    verdicts.push_back(failed ? kFailed : accepted ? kAccepted : kRejected);
    if (stop_.Due()) return ComputeResult::TimedOut;
  }
  return ComputeResult::Done;
}

FilterProxyModel::ComputeResult FilterProxyModel::ComputeOnThreads(
    const RowExpression& next, int total, bool& cancelled, quint64 changes,
    std::vector<int8_t>& verdicts) {
  ParallelVerdicts work(next, stop_);
  work.Start(*sourceModel(), valueRole_, total);
  for (int report = progressInterval_; report < total; report += progressInterval_) {
    work.WaitForRows(report);
    if (stop_.Due()) break;
    QPointer<FilterProxyModel> alive(this);
    emit progress(report, total);
    if (!alive) return ComputeResult::Destroyed;  // `work` stops and waits as it goes
    // A handler may let events run, which may change the source: the rows computed from
    // the values read before are of no use then.
    if (cancelled || sourceChanges_ != changes) {
      work.Stop();
      break;
    }
  }
  work.Join();
  if (stop_.Due()) return ComputeResult::TimedOut;
  if (cancelled || sourceChanges_ != changes) return ComputeResult::Done;
  // Complete unless a worker could not run: the rows are then computed as the filter
  // asks about them.
  if (work.Complete()) verdicts = work.Outcomes();
  return ComputeResult::Done;
}

void FilterProxyModel::ShowVerdicts(std::vector<int8_t> verdicts, bool wasEmpty) {
  // The rows whose showing changes, in runs of neighbours: Qt inserts and removes the rows
  // of the view a run at a time, each costing about as much as showing the whole again, so
  // beyond a few runs the filter lays out all rows in one step.
  constexpr int kFewRuns = 32;
  const std::vector<int8_t> before = std::move(verdicts_);
  int runs = 0;
  bool inRun = false;
  for (size_t row = 0; row < verdicts.size() && runs <= kFewRuns; ++row) {
    const bool changed = wasEmpty ? !Shows(verdicts[row])
                                  : row >= before.size() || before[row] == kUnknown ||
                                        Shows(before[row]) != Shows(verdicts[row]);
    if (changed && !inRun) ++runs;
    inRun = changed;
  }
  verdicts_ = std::move(verdicts);
  if (runs <= kFewRuns)
    invalidateRowsFilter();
  else
    invalidate();
}

bool FilterProxyModel::Apply(const QString& text) {
  ExpressionError error;
  if (!expression_->Compile(text, sourceModel(), fieldNameRole_, valueRole_, variables_, error)) {
    error_ = error;
    emit conditionError(error.message, error.start, error.length);
    return false;
  }
  error_ = ExpressionError();
  verdicts_.clear();
  invalidateFilter();
  return true;
}

void FilterProxyModel::Recompile() {
  // Field slots name columns: after the columns changed, the condition binds anew. One
  // that no longer compiles (its column went) cannot stay in force: every row shows.
  // A new condition being computed was bound to the columns before: it is given up.
  if (cancelled_) *cancelled_ = true;
  if (Apply(condition_)) return;
  expression_->Clear();
  verdicts_.clear();
  invalidateFilter();
}

bool FilterProxyModel::Shows(int8_t verdict) const {
  return verdict == kAccepted || (verdict == kFailed && showFailingRows_);
}

void FilterProxyModel::setShowFailingRows(bool show) {
  if (show == showFailingRows_) return;
  showFailingRows_ = show;
  invalidateRowsFilter();
  emit showFailingRowsChanged(show);
}

void FilterProxyModel::setAllowFileFunctions(bool allow) {
  if (allow == allowFileFunctions_) return;
  allowFileFunctions_ = allow;
  expression_->SetAllowFileFunctions(allow);
  // A condition in force that calls them no longer compiles: every row shows, and
  // conditionError tells why.
  Recompile();
  emit allowFileFunctionsChanged(allow);
}

void FilterProxyModel::ForgetRows(int first, int last) {
  const int end = std::min<int>(last + 1, static_cast<int>(verdicts_.size()));
  for (int row = first; row < end; ++row) verdicts_[row] = kUnknown;
}

bool FilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent.isValid() || sourceRow < 0) {
    bool failed = false;
    const bool accepted = expression_->Accepts(sourceRow, sourceParent, &failed);
    return accepted || (failed && showFailingRows_);
  }
  if (sourceRow >= static_cast<int>(verdicts_.size())) verdicts_.resize(sourceRow + 1, kUnknown);
  int8_t& verdict = verdicts_[sourceRow];
  if (verdict == kUnknown) {
    bool failed = false;
    const bool accepted = expression_->Accepts(sourceRow, sourceParent, &failed);
    verdict = failed ? kFailed : accepted ? kAccepted : kRejected;
  }
  return Shows(verdict);
}

}  // namespace quor
