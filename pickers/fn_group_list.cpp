// SPDX-License-Identifier: MIT
#include "pickers/fn_group_list.h"

#include "pickers/fn_items.h"
#include "ui/qt_text.h"

namespace quor {

TQuorFnGroupList::TQuorFnGroupList(QWidget* parent) : TListBox(parent) {}

void TQuorFnGroupList::CreateWnd() {
  TListBox::CreateWnd();
  FillGroupItems(Items());
  SetItemIndex(0);
}

TFnType TQuorFnGroupList::FunctionType() const { return GroupOfItem(Items(), ItemIndex()); }

void TQuorFnGroupList::SetFunctionType(TFnType value) {
  const int index = FindGroupItem(Items(), value);
  if (index >= 0) SetItemIndex(index);
}

QStringList TQuorFnGroupList::ItemTexts() const {
  QStringList texts;
  for (int i = 0, n = Items().Count(); i < n; ++i) texts << ToQString(Items().Strings(i));
  return texts;
}

}  // namespace quor
