#include "ui/speed_button.h"

#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent), TControl(this) {
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  resize(23, 22);
  connect(this, &QToolButton::clicked, this, [this] {
    if (OnClick) GuardEvent([this] { OnClick(this); });
  });
}

void TSpeedButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  setIcon(QIcon(glyph));
  setIconSize(glyph.size());
}

std::string TSpeedButton::Caption() const { return FromQString(text()); }

void TSpeedButton::SetCaption(const std::string& caption) {
  setText(ToQString(caption));
  setToolButtonStyle(caption.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::Click() { click(); }

void TSpeedButton::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QToolButton::showEvent(event);
}

}  // namespace quor
