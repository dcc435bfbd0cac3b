// SPDX-License-Identifier: MIT
#include "pickers/fn_items.h"

#include <QAbstractItemModel>

#include "pickers/catalogue_roles.h"
#include "ui/qt_text.h"

namespace quor {

// Copies a catalogue model's rows into a control's item list and interprets the integer tags kept
// there. The rows are gathered in a temporary list and assigned in one step. The lookups then need
// only the items: a group's tag is cast to TFnType, a function's tag is a row to look up in the
// catalogue.
void FillItems(TItemList& items, const QAbstractItemModel& model) {
  TStrings rows;
  for (int row = 0, n = model.rowCount(); row < n; ++row) {
    const QModelIndex index = model.index(row, 0);
    rows.Add(FromQString(index.data(Qt::DisplayRole).toString()), index.data(TagRole).toInt());
  }
  items.Assign(rows);
}

QStringList ItemTexts(const TItemList& items) {
  QStringList texts;
  for (int i = 0, n = items.Count(); i < n; ++i) texts << ToQString(items.Strings(i));
  return texts;
}

TFnType GroupOfItem(const TItemList& items, int index) {
  return index < 0 ? fnNone : static_cast<TFnType>(items.Objects(index));
}

int FindGroupItem(const TItemList& items, TFnType group) {
  return items.IndexOfTag(group);
}

int RowOfItem(const TItemList& items, int index) {
  return index < 0 ? 0 : items.Objects(index);
}

TQuorSymbol FunctionOfItem(const TItemList& items, int index) {
  if (index < 0) return esNone;
  TDefFun row;
  GetFunctionByIndex(RowOfItem(items, index), row);
  return row.Code;
}

int FindFunctionItem(const TItemList& items, TQuorSymbol code) {
  // Items don't store codes, so each step fetches a catalogue record.
  for (int i = 0, n = items.Count(); i < n; ++i)
    if (FunctionOfItem(items, i) == code) return i;
  return -1;
}

}  // namespace quor
