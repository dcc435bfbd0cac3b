// SPDX-License-Identifier: MIT
#pragma once

// An editable combo box whose items may hold several parts separated by "|". When its
// list drops down, the edit field shows the first part of the selected item.

#include <string>

#include <quor/export.h>
#include <quor/ui/combo_box.h>

namespace quor {

class QUOR_EXPORT TQuorCombo : public TComboBox {
  Q_OBJECT
  Q_PROPERTY(int Position READ Position WRITE SetPosition)
  Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)

 public:
  explicit TQuorCombo(QWidget* parent = nullptr);

  // The part drawn by descendants that draw their items (see TQuorHistoryCombo);
  // setting it repaints the box.
  int Position() const { return position_; }
  void SetPosition(int position);

  // Part `part` (from 0) of item `index`: empty for an index outside the items or a part
  // the item does not have.
  std::string ItemPart(int index, int part) const;

 protected:
  void DropDown() override;

 private:
  int position_ = 0;
};

// Part `part` (from 0) of a text whose parts are separated by "|".
QUOR_EXPORT std::string TextPart(const std::string& text, int part);

}  // namespace quor
