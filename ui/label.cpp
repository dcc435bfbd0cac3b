// SPDX-License-Identifier: MIT
#include "ui/label.h"

#include <QEvent>
#include <QPainter>
#include <climits>

#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

// Paints a caption and, while auto-size is on, fits the widget to it. Changes of caption,
// wrapping, auto-size or font lead to AdjustBounds, which measures with TextRect; an aligned label
// asks its parent for a new layout instead, and AlignedHeight supplies the height. Measuring and
// painting both build on TextFlags, so line breaks and tabs agree.
TCustomLabel::TCustomLabel(QWidget* parent) : QWidget(parent), TControl(this) {
  resize(65, 17);
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void TCustomLabel::SetCaption(const std::string& caption) {
  // Without this check, setting the same caption again would emit CaptionChanged.
  if (caption_ == caption) return;
  caption_ = caption;
  AdjustBounds();
  update();
  emit CaptionChanged();
}

QString TCustomLabel::QCaption() const { return ToQString(caption_); }
void TCustomLabel::SetQCaption(const QString& caption) { SetCaption(FromQString(caption)); }

void TCustomLabel::SetAlignment(TAlignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  // Alignment moves the text inside the box but does not change its size, so a repaint is enough.
  update();
}

void TCustomLabel::SetAutoSize(bool autoSize) {
  if (autoSize_ == autoSize) return;
  autoSize_ = autoSize;
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap_ == wordWrap) return;
  wordWrap_ = wordWrap;
  AdjustBounds();
  update();
}

void TCustomLabel::SetColor(const QColor& color) {
  color_ = color;
  update();
}

int TCustomLabel::TextFlags() const {
  int flags = Qt::AlignTop | Qt::TextExpandTabs;
  switch (alignment_) {
    case taLeftJustify: flags |= Qt::AlignLeft; break;
    case taRightJustify: flags |= Qt::AlignRight; break;
    case taCenter: flags |= Qt::AlignHCenter; break;
  }
  flags |= wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine;
  return flags;
}

QRect TCustomLabel::TextRect(int width) const {
  // The platform measures an empty caption as one blank, so it keeps one line's height.
  const QString text = caption_.empty() ? QStringLiteral(" ") : ToQString(caption_);
  // Wrapped text is measured in a box at least one pixel wide. Unwrapped text gets a practically
  // endless one, and the division by 4 leaves headroom for Qt's integer arithmetic.
  const int boxWidth = wordWrap_ ? std::max(width, 1) : INT_MAX / 4;
  // Measured left-aligned whatever the label's alignment, since only the size matters and right
  // alignment in such a wide box would give huge coordinates.
  return fontMetrics().boundingRect(QRect(0, 0, boxWidth, INT_MAX / 4),
                                    (TextFlags() & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft,
                                    text);
}

int TCustomLabel::AlignedHeight(int width) const {
  return autoSize_ ? TextRect(width).height() : Height();
}

void TCustomLabel::AdjustBounds() {
  if (!autoSize_) return;
  if (Align() != alNone) {
    // The parent gives the width and asks for the height.
    RequestAlign();
    return;
  }
  const QRect text = TextRect(Width());
  const int width = wordWrap_ ? Width() : text.width();
  int left = Left();
  // Keeps the right edge in place: a label at 100 that shrinks from 65 to 40 wide moves to 125,
  // and its right edge stays at 165.
  if (!wordWrap_ && alignment_ == taRightJustify) left += Width() - width;
  setGeometry(left, Top(), width, text.height());
}

void TCustomLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // An invalid colour means no fill, so what lies behind the label shows through.
  if (color_.isValid()) painter.fillRect(rect(), color_);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
  painter.drawText(rect(), TextFlags(), ToQString(caption_));
}

void TCustomLabel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // Done before OnFontChange, so that a handler finds the bounds of an unaligned label already
    // adjusted.
    AdjustBounds();
    GuardEvent([this] { emit OnFontChange(); });
  }
}

void TCustomLabel::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QWidget::showEvent(event);
}

}  // namespace quor
