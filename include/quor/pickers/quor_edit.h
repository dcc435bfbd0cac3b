// SPDX-License-Identifier: MIT
#pragma once

// The call-text box of the parameter editor. Showing or hiding it makes a parameter
// editor that holds it lay out its rows again.

#include <quor/export.h>
#include <quor/ui/edit.h>

namespace quor {

class QUOR_EXPORT TQuorEdit : public TCustomEdit {
  Q_OBJECT
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

 public:
  explicit TQuorEdit(QWidget* parent = nullptr);

  void setVisible(bool visible) override;
};

}  // namespace quor
