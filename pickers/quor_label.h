// SPDX-License-Identifier: MIT
#pragma once

// The label of the function panel and of the parameter editor. Showing or hiding it
// makes a function panel that holds it lay out its children again.

#include "ui/label.h"

namespace quor {

class TQuorLabel : public TCustomLabel {
  Q_OBJECT
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

 public:
  explicit TQuorLabel(QWidget* parent = nullptr);

  void setVisible(bool visible) override;
};

}  // namespace quor
