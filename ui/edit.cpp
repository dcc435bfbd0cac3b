// SPDX-License-Identifier: MIT
#include "ui/edit.h"

#include <QFocusEvent>

#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

// Presents a QLineEdit as a control with std::string text and reports edits and focus moves as
// signals. A text change, whether typed or made by SetText, goes through textChanged to Change and
// on to OnChange. Handlers run inside GuardEvent, so their exceptions stay out of Qt.
TCustomEdit::TCustomEdit(QWidget* parent) : QLineEdit(parent), TControl(this) {
  resize(121, sizeHint().height());
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) { GuardEvent([this] { Change(); }); });
}

std::string TCustomEdit::Text() const { return FromQString(text()); }

void TCustomEdit::SetText(const std::string& text) { setText(ToQString(text)); }

void TCustomEdit::Change() {
  emit OnChange();
}

void TCustomEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A popup menu or a switch of windows is no move between controls, so it raises no OnEnter;
  // focusOutEvent does the same for OnExit.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    GuardEvent([this] { emit OnEnter(); });
}

void TCustomEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    GuardEvent([this] { emit OnExit(); });
}

void TCustomEdit::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QLineEdit::showEvent(event);
}

}  // namespace quor
