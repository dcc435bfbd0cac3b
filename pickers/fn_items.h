// SPDX-License-Identifier: MIT
#pragma once

// What the group and function pickers do with their items: they fill them from their
// catalogue model (pickers/fn_group_model.h, pickers/fn_list_model.h), so groups carry
// their TFnType ordinal as tag, functions their catalogue row.

#include <QStringList>

#include "catalogue/catalogue.h"
#include "ui/item_list.h"

class QAbstractItemModel;

namespace quor {

// Replaces the items by the model's rows: each row's display text, tagged with its
// TagRole (no update bracket of its own).
void FillItems(TItemList& items, const QAbstractItemModel& model);
QStringList ItemTexts(const TItemList& items);

// The group of item `index`, fnNone for -1.
TFnType GroupOfItem(const TItemList& items, int index);
// The first item carrying the group, -1 when none does.
int FindGroupItem(const TItemList& items, TFnType group);

// The catalogue row of item `index` (row 0, the empty record, for -1).
int RowOfItem(const TItemList& items, int index);
// The code of the function of item `index`, esNone for -1.
TQuorSymbol FunctionOfItem(const TItemList& items, int index);
// The first item whose row carries the code, -1 when none does.
int FindFunctionItem(const TItemList& items, TQuorSymbol code);

}  // namespace quor
