// SPDX-License-Identifier: MIT
#pragma once

// The fields a condition over a Qt item model reads: the horizontal header texts
// (DisplayRole), each with the kind its values have (EditRole) in the first rows.

#include <QStringList>
#include <vector>

#include "conditions/condition_tree.h"

class QAbstractItemModel;

namespace quor {

// Rows looked at to tell a column's kind and to gather its distinct values: enough for the
// typical values, bounded for a big model.
inline constexpr int kModelRowsLookedAt = 2000;

// One field per column; a column without a value in the rows looked at is a text.
std::vector<ConditionField> ModelFields(const QAbstractItemModel* model);

// The distinct texts of a column in the rows looked at, sorted, at most `limit`.
QStringList ModelColumnValues(const QAbstractItemModel* model, int column, int limit);

}  // namespace quor
