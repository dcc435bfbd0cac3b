// SPDX-License-Identifier: MIT
#include "pickers/fn_group_combo.h"

#include "pickers/fn_group_model.h"
#include "pickers/fn_items.h"

namespace quor {

// Offers the function groups as a drop-down list, filled from the model whenever the window is
// created, with the first row chosen.
TQuorFnGroupCombo::TQuorFnGroupCombo(QWidget* parent)
    : TComboBox(parent), model_(new TFnGroupModel(this)) {}

void TQuorFnGroupCombo::CreateWnd() {
  TComboBox::CreateWnd();
  SetStyle(csDropDownList);
  FillItems(Items(), *model_);
  SetItemIndex(0);
}

TFnType TQuorFnGroupCombo::FunctionType() const { return GroupOfItem(Items(), ItemIndex()); }

void TQuorFnGroupCombo::SetFunctionType(TFnType value) {
  const int index = FindGroupItem(Items(), value);
  // A group that no item carries leaves the choice as it was.
  if (index >= 0) SetItemIndex(index);
}

QStringList TQuorFnGroupCombo::ItemTexts() const { return quor::ItemTexts(Items()); }

}  // namespace quor
