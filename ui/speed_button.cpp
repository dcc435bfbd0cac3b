// SPDX-License-Identifier: MIT
#include "ui/speed_button.h"

#include <QStyleOptionToolButton>
#include <QPainter>
#include <QStylePainter>

#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

// Paints a glyph-only button itself and leaves buttons with a caption, or without a glyph, to
// QToolButton. The glyph and caption setters also feed Qt's icon and text, which that fallback
// draws. Qt's clicked signal is passed on as OnClick from inside GuardEvent.
TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent), TControl(this) {
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  resize(23, 22);
  connect(this, &QToolButton::clicked, this, [this] {
    GuardEvent([this] { emit OnClick(); });
  });
}

void TSpeedButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  setIcon(QIcon(glyph));
  setIconSize(glyph.size());
}

std::string TSpeedButton::Caption() const { return FromQString(text()); }

void TSpeedButton::SetCaption(const std::string& caption) { SetQCaption(ToQString(caption)); }

void TSpeedButton::SetQCaption(const QString& caption) {
  setText(caption);
  setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

// Goes through Qt's click(), so a disabled button emits nothing.
void TSpeedButton::Click() { click(); }

void TSpeedButton::paintEvent(QPaintEvent* event) {
  if (glyph_.isNull() || !text().isEmpty()) {
    QToolButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // With icon and text emptied the style draws only the face; otherwise the glyph would appear
  // twice.
  option.icon = QIcon();
  option.text.clear();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  const bool down = isDown() || isChecked();
  QPixmap glyph = glyph_;
  if (lineArt_) {
    QPainter ink(&glyph);
    // SourceIn keeps the glyph's alpha and replaces its colour; painting on the copy leaves glyph_
    // untouched.
    ink.setCompositionMode(QPainter::CompositionMode_SourceIn);
    ink.fillRect(glyph.rect(), palette().color(QPalette::ButtonText));
  }
  if (!isEnabled()) glyph = style()->generatedIconPixmap(QIcon::Disabled, glyph, &option);
  // Logical size: a 32-pixel glyph at ratio 2 counts as 16, so in a width of 23 it starts at 3.
  const QSize size = glyph_.deviceIndependentSize().toSize();
  QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
  if (down) at += QPoint(1, 1);
  painter.drawPixmap(at, glyph);
}

void TSpeedButton::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QToolButton::showEvent(event);
}

}  // namespace quor
