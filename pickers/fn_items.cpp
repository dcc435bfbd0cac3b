// SPDX-License-Identifier: MIT
#include "pickers/fn_items.h"

#include "pickers/catalogue_texts.h"
#include "ui/qt_text.h"

namespace quor {

void FillGroupItems(TItemList& items) {
  TStrings english;
  FillGroupNames(english);
  TStrings names;
  for (const auto& item : english.Items())
    names.Add(FromQString(TranslatedCatalogueText(item.Text)), item.Tag);
  items.Assign(names);
}

void FillFunctionItems(TItemList& items, TFnType group) {
  TStrings names;
  if (group < kFnTypeCount) FillFunctionNames(FnSet(group), names);
  TItemListUpdate update(items);
  items.Assign(names);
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
  for (int i = 0, n = items.Count(); i < n; ++i)
    if (FunctionOfItem(items, i) == code) return i;
  return -1;
}

}  // namespace quor
