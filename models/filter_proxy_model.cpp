// SPDX-License-Identifier: MIT
#include "models/filter_proxy_model.h"

#include <algorithm>

namespace quor {

FilterProxyModel::FilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {
  // Inserted, removed and changed source rows are filtered as they come, each on its own.
  setDynamicSortFilter(true);
}

FilterProxyModel::~FilterProxyModel() = default;

void FilterProxyModel::setSourceModel(QAbstractItemModel* model) {
  for (const auto& c : sourceConnections_) disconnect(c);
  sourceConnections_.clear();
  verdicts_.clear();
  if (model) {
    // Connected before the base class connects: the verdicts of the rows a change touches
    // are forgotten before the base class asks about them.
    auto forgetAll = [this] { verdicts_.clear(); };
    sourceConnections_
        << connect(model, &QAbstractItemModel::dataChanged, this,
                   [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                     if (!topLeft.parent().isValid()) ForgetRows(topLeft.row(), bottomRight.row());
                   })
        << connect(model, &QAbstractItemModel::rowsInserted, this,
                   [this](const QModelIndex& parent, int first, int last) {
                     if (parent.isValid() || first > static_cast<int>(verdicts_.size())) return;
                     verdicts_.insert(verdicts_.begin() + first, last - first + 1, kUnknown);
                   })
        << connect(model, &QAbstractItemModel::rowsRemoved, this,
                   [this](const QModelIndex& parent, int first, int last) {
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
  if (!Apply(condition)) return false;
  if (condition == condition_) return true;
  condition_ = condition;
  emit conditionChanged(condition);
  return true;
}

bool FilterProxyModel::Apply(const QString& text) {
  ExpressionError error;
  if (!expression_.Compile(text, sourceModel(), fieldNameRole_, valueRole_, variables_, error)) {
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
  if (Apply(condition_)) return;
  expression_.Clear();
  verdicts_.clear();
  invalidateFilter();
}

void FilterProxyModel::ForgetRows(int first, int last) {
  const int end = std::min<int>(last + 1, static_cast<int>(verdicts_.size()));
  for (int row = first; row < end; ++row) verdicts_[row] = kUnknown;
}

bool FilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent.isValid() || sourceRow < 0)
    return expression_.Accepts(sourceRow, sourceParent);
  if (sourceRow >= static_cast<int>(verdicts_.size())) verdicts_.resize(sourceRow + 1, kUnknown);
  int8_t& verdict = verdicts_[sourceRow];
  if (verdict == kUnknown)
    verdict = expression_.Accepts(sourceRow, sourceParent) ? kAccepted : kRejected;
  return verdict == kAccepted;
}

}  // namespace quor
