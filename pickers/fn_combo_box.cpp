// SPDX-License-Identifier: MIT
#include "pickers/fn_combo_box.h"

#include "pickers/fn_items.h"
#include "pickers/fn_list_model.h"

namespace quor {

// Shows the functions of one group as a drop-down list and maps the chosen item back to its
// function code. A change of group reloads the model, copies its rows into the items, chooses the
// first one and ends in Click.
TQuorFnComboBox::TQuorFnComboBox(QWidget* parent)
    : TComboBox(parent), model_(new TFnListModel(this)) {}

void TQuorFnComboBox::CreateWnd() {
  TComboBox::CreateWnd();
  functionType_ = fnAll;
  SetStyle(csDropDownList);
}

void TQuorFnComboBox::SetFunctionType(TFnType value) {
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

TQuorSymbol TQuorFnComboBox::SelectedFunction() const {
  return FunctionOfItem(Items(), ItemIndex());
}

void TQuorFnComboBox::SetSelectedFunction(TQuorSymbol value) {
  if (SelectedFunction() == value) return;
  TDefFun row;
  GetFunctionByCode(value, row);
  // With fnAll the function is already among the items; otherwise its own group must be listed
  // before the search.
  if (functionType_ != fnAll) SetFunctionType(row.Group);
  const int index = FindFunctionItem(Items(), value);
  if (index >= 0) SetItemIndex(index);
}

QStringList TQuorFnComboBox::ItemTexts() const { return quor::ItemTexts(Items()); }

}  // namespace quor
