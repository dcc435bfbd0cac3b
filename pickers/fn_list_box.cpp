// SPDX-License-Identifier: MIT
#include "pickers/fn_list_box.h"

#include "pickers/fn_items.h"
#include "ui/qt_text.h"

namespace quor {

TQuorFnListBox::TQuorFnListBox(QWidget* parent) : TListBox(parent) {}

void TQuorFnListBox::CreateWnd() {
  TListBox::CreateWnd();
  functionType_ = fnString;
}

void TQuorFnListBox::SetFunctionType(TFnType value) {
  if (value == functionType_) return;
  functionType_ = value;
  // Filling may create the window, whose default may overwrite the group just stored.
  FillFunctionItems(Items(), value);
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
  SetFunctionType(row.Group);
  const int index = FindFunctionItem(Items(), value);
  if (index >= 0) SetItemIndex(index);
}

QStringList TQuorFnListBox::ItemTexts() const {
  QStringList texts;
  for (int i = 0, n = Items().Count(); i < n; ++i) texts << ToQString(Items().Strings(i));
  return texts;
}

}  // namespace quor
