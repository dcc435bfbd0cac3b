// SPDX-License-Identifier: MIT
#include "ui/panel.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "ui/dock_layout.h"
#include "ui/qt_text.h"

namespace quor {

// Paints a panel with optional bevels, a border and a centred caption, and places its docked
// children through a layout. The bevel and border setters all end in InsetChanged, which turns the
// total edge width into the layout's margins, places the children again and repaints. A new size
// places the children first and then raises OnResize. Qt's own frame is switched off because
// paintEvent draws the edges itself.
TPanel::TPanel(QWidget* parent)
    : QFrame(parent), TControl(this), dock_(new TDockLayout(this)) {
  setFrameShape(QFrame::NoFrame);
  resize(185, 41);
  InsetChanged();
}

void TPanel::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  update();
  emit CaptionChanged();
}

QString TPanel::QCaption() const { return ToQString(caption_); }
void TPanel::SetQCaption(const QString& caption) { SetCaption(FromQString(caption)); }

void TPanel::SetBevelOuter(TBevelCut cut) {
  bevelOuter_ = cut;
  InsetChanged();
}

void TPanel::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  InsetChanged();
}

void TPanel::SetBevelWidth(int width) {
  // At least 1, so a bevel other than bvNone takes up space and is visible.
  bevelWidth_ = std::max(width, 1);
  InsetChanged();
}

void TPanel::SetBorderWidth(int width) {
  borderWidth_ = std::max(width, 0);
  InsetChanged();
}

// With a border of 2, a bevel width of 1 and both bevels on, the inset is 2 + 1 + 1 = 4; a panel
// of 185 by 41 then has a client area of 177 by 33. The sum must match what paintEvent draws.
int TPanel::Inset() const {
  int inset = borderWidth_;
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  return inset;
}

QRect TPanel::ClientRect() const {
  const int inset = Inset();
  return rect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::InsetChanged() {
  const int inset = Inset();
  dock_->setContentsMargins(inset, inset, inset, inset);
  AlignControls();
  update();
}

void TPanel::AlignChanged(TControl& control) {
  dock_->Dock(control.Widget(), control.Align());
  AlignControls();
}

void TPanel::AlignControls() {
  // Qt lays the children out on its own once the panel is on screen; a hidden panel and
  // its owner's code want the places at once. The docked labels asking for another height
  // while they are placed wait for the pass under way.
  if (aligning_) return;
  aligning_ = true;
  // Placing a child can lead back into AlignControls; the flag set around this call makes the
  // inner call return at once.
  dock_->setGeometry(rect());
  aligning_ = false;
}

// A child constructed with the panel as its parent sends this event from its QWidget constructor,
// before its TControl part exists. The cast then gives null, and docking is left to AlignChanged.
void TPanel::childEvent(QChildEvent* event) {
  QFrame::childEvent(event);
  // A control docked before it came to the panel docks now.
  if (event->added())
    if (auto* control = dynamic_cast<TControl*>(event->child()))
      if (control->Align() != alNone) AlignChanged(*control);
}

void TPanel::Resize() {
  emit OnResize();
}

void TPanel::BoundsSet() { BoundsChanged(); }

// The children are placed before OnResize is raised, so a handler sees their new positions.
void TPanel::BoundsChanged() {
  AlignControls();
  Resize();
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.window());
  QRect r = rect();
  // Draws bevelWidth_ nested one-pixel frames and shrinks r after each, so the next step starts
  // inside what is already drawn. The bottom and right lines come last and own the corners they
  // share.
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor& topLeft = cut == bvRaised ? light : dark;
    const QColor& bottomRight = cut == bvRaised ? dark : light;
    for (int i = 0; i < bevelWidth_; ++i) {
      painter.setPen(topLeft);
      painter.drawLine(r.topLeft(), r.topRight());
      painter.drawLine(r.topLeft(), r.bottomLeft());
      painter.setPen(bottomRight);
      painter.drawLine(r.bottomLeft(), r.bottomRight());
      painter.drawLine(r.topRight(), r.bottomRight());
      r.adjust(1, 1, -1, -1);
    }
  };
  bevel(bevelOuter_);
  // After the outer bevel, this border and the inner bevel, r has shrunk by Inset(), and the
  // caption is centred in what remains.
  r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  bevel(bevelInner_);
  if (!caption_.empty()) {
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, ToQString(caption_));
  }
}

void TPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  BoundsChanged();
}

// A move raises OnResize too, but places nothing: the children's positions are relative to the
// panel.
void TPanel::moveEvent(QMoveEvent* event) {
  QFrame::moveEvent(event);
  Resize();
}

void TPanel::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QFrame::showEvent(event);
}

}  // namespace quor
