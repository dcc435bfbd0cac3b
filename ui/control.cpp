// SPDX-License-Identifier: MIT
#include "ui/control.h"

#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

void TControl::SetBounds(int left, int top, int width, int height) {
  self_->setGeometry(left, top, width, height);
  // Called once the geometry is in place. An aligned control then asks its host for a new layout,
  // since the host has a say in its position.
  BoundsSet();
  if (align_ != alNone) RequestAlign();
}

bool TControl::Visible() const {
  // Asks whether the control would show if its parent did, so the answer can be true before the
  // window is on screen.
  if (QWidget* parent = self_->parentWidget()) return self_->isVisibleTo(parent);
  return self_->isVisible();
}

std::string TControl::Hint() const { return FromQString(self_->toolTip()); }

void TControl::SetHint(const std::string& hint) { self_->setToolTip(ToQString(hint)); }

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  // A parent that is no align host is skipped; the value is kept all the same.
  if (auto* host = dynamic_cast<TAlignHost*>(self_->parentWidget())) host->AlignChanged(*this);
}

void TControl::RequestAlign() {
  if (auto* host = dynamic_cast<TAlignHost*>(self_->parentWidget())) host->AlignControls();
}

void TControl::HandleNeeded() {
  if (created_) return;
  // A child's window needs its parent's, so the nearest windowed ancestor comes first. Its
  // CreateWnd may already have needed this control's window.
  for (QWidget* w = self_->parentWidget(); w; w = w->parentWidget()) {
    if (auto* parent = dynamic_cast<TControl*>(w)) {
      parent->HandleNeeded();
      break;
    }
  }
  if (created_) return;
  // Set before CreateWnd, so a call to HandleNeeded from inside it returns at once instead of
  // recursing.
  created_ = true;
  CreateWnd();
}

// Clearing the flag makes CreateWnd run again for this control; ancestors already created are left
// as they are.
void TControl::RecreateWnd() {
  created_ = false;
  HandleNeeded();
}

void TControl::HandleShowEvent() {
  GuardEvent([this] { HandleNeeded(); });
}

}  // namespace quor
