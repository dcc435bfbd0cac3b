// SPDX-License-Identifier: MIT
#include "pickers/fn_list_box.h"

#include "pickers/fn_items.h"
#include "pickers/fn_list_model.h"

namespace quor {

// Shows the functions of one group as a list box and maps the chosen item back to its function
// code. A change of group reloads the model, copies its rows into the items, chooses the first one
// and ends in Click.
TQuorFnListBox::TQuorFnListBox(QWidget* parent)
    : TListBox(parent), model_(new TFnListModel(this)) {}

void TQuorFnListBox::CreateWnd() {
  TListBox::CreateWnd();
  functionType_ = fnString;
}

void TQuorFnListBox::SetFunctionType(TFnType value) {
  if (value == functionType_) return;
  functionType_ = value;
  // Filling may create the window, whose default may overwrite the group just stored.
  model_->SetFunctionType(value);
  {
    TItemListUpdate update(Items());
    FillItems(Items(), *model_);
  }
  SetItemIndex(Items().Count() > 0 ? 0 : -1);
  Click();
}

TQuorSymbol TQuorFnListBox::SelectedFunction() const {
  return FunctionOfItem(Items(), ItemIndex());
}

void TQuorFnListBox::SetSelectedFunction(TQuorSymbol value) {
  if (SelectedFunction() == value) return;
  TDefFun row;
  GetFunctionByCode(value, row);
  // The search covers the listed items, so the function's own group is listed first, even when
  // fnAll was showing.
  SetFunctionType(row.Group);
  const int index = FindFunctionItem(Items(), value);
  if (index >= 0) SetItemIndex(index);
}

QStringList TQuorFnListBox::ItemTexts() const { return quor::ItemTexts(Items()); }

}  // namespace quor
