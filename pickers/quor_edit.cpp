// SPDX-License-Identifier: MIT
#include "pickers/quor_edit.h"

#include "pickers/quor_params.h"

namespace quor {

// An edit box that, when shown or hidden, makes a parameter editor holding it arrange its controls
// again.
TQuorEdit::TQuorEdit(QWidget* parent) : TCustomEdit(parent) {}

void TQuorEdit::setVisible(bool visible) {
  TCustomEdit::setVisible(visible);
  if (auto* params = dynamic_cast<TQuorParams*>(parentWidget())) params->ArrangeControls();
}

}  // namespace quor
