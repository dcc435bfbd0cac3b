// SPDX-License-Identifier: MIT
#include "pickers/fn_combo_box.h"

#include "pickers/fn_items.h"
#include "ui/qt_text.h"

namespace quor {

TQuorFnComboBox::TQuorFnComboBox(QWidget* parent) : TComboBox(parent) {}

void TQuorFnComboBox::CreateWnd() {
  TComboBox::CreateWnd();
  functionType_ = fnAll;
  SetStyle(csDropDownList);
}

void TQuorFnComboBox::SetFunctionType(TFnType value) {
  if (value == functionType_) return;
  functionType_ = value;
  // Filling may create the window, whose default may overwrite the group just stored.
  FillFunctionItems(Items(), value);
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
  if (functionType_ != fnAll) SetFunctionType(row.Group);
  const int index = FindFunctionItem(Items(), value);
  if (index >= 0) SetItemIndex(index);
}

QStringList TQuorFnComboBox::ItemTexts() const {
  QStringList texts;
  for (int i = 0, n = Items().Count(); i < n; ++i) texts << ToQString(Items().Strings(i));
  return texts;
}

}  // namespace quor
