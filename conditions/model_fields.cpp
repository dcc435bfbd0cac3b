// SPDX-License-Identifier: MIT
#include "conditions/model_fields.h"

#include <QAbstractItemModel>
#include <QSet>
#include <algorithm>

namespace quor {

namespace {

// Derives condition fields and sample values from a Qt item model, reading the cells through
// EditRole. KindOf maps a cell's meta type to a kind, and a type it does not list, such as QTime,
// becomes Text. ModelFields asks it about one cell per column, while ModelColumnValues works on
// texts alone. Neither keeps state between calls.
ConditionFieldKind KindOf(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort:
      return ConditionFieldKind::Number;
    case QMetaType::QDate: case QMetaType::QDateTime: return ConditionFieldKind::Date;
    case QMetaType::Bool: return ConditionFieldKind::Logical;
    default: return ConditionFieldKind::Text;
  }
}

}  // namespace

std::vector<ConditionField> ModelFields(const QAbstractItemModel* model) {
  std::vector<ConditionField> fields;
  if (!model) return fields;
  const int rows = std::min(model->rowCount(), kModelRowsLookedAt);
  for (int column = 0; column < model->columnCount(); ++column) {
    ConditionField field;
    field.name = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
    for (int row = 0; row < rows; ++row) {
      const QVariant value = model->index(row, column).data(Qt::EditRole);
      // The first value found settles the kind: 5 followed by "n/a" makes a Number column.
      if (value.isValid() && !value.isNull()) {
        field.kind = KindOf(value);
        break;
      }
    }
    fields.push_back(field);
  }
  return fields;
}

QStringList ModelColumnValues(const QAbstractItemModel* model, int column, int limit) {
  QStringList values;
  if (!model || column < 0 || column >= model->columnCount()) return values;
  QSet<QString> seen;
  const int rows = std::min(model->rowCount(), kModelRowsLookedAt);
  // The limit counts values in row order, before the sort: C, A, B with a limit of 2 gives A, C.
  for (int row = 0; row < rows && values.size() < limit; ++row) {
    const QString value = model->index(row, column).data(Qt::EditRole).toString();
    if (!value.isEmpty() && !seen.contains(value)) {
      seen.insert(value);
      values << value;
    }
  }
  values.sort(Qt::CaseInsensitive);
  return values;
}

}  // namespace quor
