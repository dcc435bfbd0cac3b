// SPDX-License-Identifier: MIT
#include "pickers/fn_group_combo.h"

#include "pickers/fn_items.h"
#include "ui/qt_text.h"

namespace quor {

TQuorFnGroupCombo::TQuorFnGroupCombo(QWidget* parent) : TComboBox(parent) {}

void TQuorFnGroupCombo::CreateWnd() {
  TComboBox::CreateWnd();
  SetStyle(csDropDownList);
  FillGroupItems(Items());
  SetItemIndex(0);
}

TFnType TQuorFnGroupCombo::FunctionType() const { return GroupOfItem(Items(), ItemIndex()); }

void TQuorFnGroupCombo::SetFunctionType(TFnType value) {
  const int index = FindGroupItem(Items(), value);
  if (index >= 0) SetItemIndex(index);
}

QStringList TQuorFnGroupCombo::ItemTexts() const {
  QStringList texts;
  for (int i = 0, n = Items().Count(); i < n; ++i) texts << ToQString(Items().Strings(i));
  return texts;
}

}  // namespace quor
