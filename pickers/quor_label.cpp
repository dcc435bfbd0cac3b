// SPDX-License-Identifier: MIT
#include "pickers/quor_label.h"

#include "pickers/fn_panel.h"

namespace quor {

TQuorLabel::TQuorLabel(QWidget* parent) : TCustomLabel(parent) {}

void TQuorLabel::setVisible(bool visible) {
  TCustomLabel::setVisible(visible);
  // A docked label that appears or goes changes the room of the others.
  if (Align() != alNone) RequestAlign();
  if (auto* panel = dynamic_cast<TQuorFnPanel*>(parentWidget())) panel->ArrangeControls();
}

}  // namespace quor
