// SPDX-License-Identifier: MIT
#include "pickers/fn_group_list.h"

#include "pickers/fn_group_model.h"
#include "pickers/fn_items.h"

namespace quor {

// Offers the function groups as a list box, filled from the model whenever the window is created,
// with the first row chosen.
TQuorFnGroupList::TQuorFnGroupList(QWidget* parent)
    : TListBox(parent), model_(new TFnGroupModel(this)) {}

void TQuorFnGroupList::CreateWnd() {
  TListBox::CreateWnd();
  FillItems(Items(), *model_);
  SetItemIndex(0);
}

TFnType TQuorFnGroupList::FunctionType() const { return GroupOfItem(Items(), ItemIndex()); }

void TQuorFnGroupList::SetFunctionType(TFnType value) {
  const int index = FindGroupItem(Items(), value);
  // An unknown group leaves the present choice alone.
  if (index >= 0) SetItemIndex(index);
}

QStringList TQuorFnGroupList::ItemTexts() const { return quor::ItemTexts(Items()); }

}  // namespace quor
