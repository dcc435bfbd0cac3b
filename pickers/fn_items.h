// SPDX-License-Identifier: MIT
#pragma once

// What the group and function pickers do with their items: groups carry their TFnType
// ordinal as tag, functions their catalogue row number.

#include "catalogue/catalogue.h"
#include "ui/item_list.h"

namespace quor {

// The ten groups "All functions" .. "Different functions" (no update bracket: ten items).
void FillGroupItems(TItemList& items);
// The functions of one group in catalogue order, filled inside an update bracket;
// fnAll lists every row, fnNone and values outside the enumeration list none.
void FillFunctionItems(TItemList& items, TFnType group);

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
