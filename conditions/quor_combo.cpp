// SPDX-License-Identifier: MIT
#include "conditions/quor_combo.h"

namespace quor {

// Reads list items as parts separated by bars and, after the list drops, hands part 0 of the
// selected item to the edit text. An index or part that does not exist gives an empty string.
std::string TextPart(const std::string& text, int part) {
  size_t start = 0;
  for (int i = 0; i < part; ++i) {
    const size_t bar = text.find('|', start);
    if (bar == std::string::npos) return {};
    start = bar + 1;
  }
  const size_t end = text.find('|', start);
  // For "ab|cd|ef" and part 1, start is 3 and end is 5, which gives "cd".
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TQuorCombo::TQuorCombo(QWidget* parent) : TComboBox(parent) { SetStyle(csDropDown); }

void TQuorCombo::SetPosition(int position) {
  position_ = position;
  update();
}

std::string TQuorCombo::ItemPart(int index, int part) const {
  if (index < 0 || index >= Items().Count()) return {};
  return TextPart(Items().Strings(index), part);
}

void TQuorCombo::DropDown() {
  TComboBox::DropDown();
  const int selected = ItemIndex();
  if (selected >= 0) SetEditTextKeepSelection(ItemPart(selected, 0));
}

}  // namespace quor
