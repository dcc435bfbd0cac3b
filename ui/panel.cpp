// SPDX-License-Identifier: MIT
#include "ui/panel.h"

#include <QEvent>
#include <QPainter>
#include <vector>

#include "ui/qt_text.h"

namespace quor {

TPanel::TPanel(QWidget* parent) : QFrame(parent), TControl(this) {
  setFrameShape(QFrame::NoFrame);
  resize(185, 41);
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
  AlignControls();
  update();
}

void TPanel::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  AlignControls();
  update();
}

void TPanel::SetBevelWidth(int width) {
  bevelWidth_ = std::max(width, 1);
  AlignControls();
  update();
}

void TPanel::SetBorderWidth(int width) {
  borderWidth_ = std::max(width, 0);
  AlignControls();
  update();
}

QRect TPanel::ClientRect() const {
  int inset = borderWidth_;
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  return rect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::AlignControls() {
  if (aligning_) return;
  aligning_ = true;
  std::vector<TControl*> docked;
  for (QObject* child : children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control && control->Align() != alNone && control->Visible()) docked.push_back(control);
  }
  QRect r = ClientRect();
  for (TAlign edge : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : docked) {
      if (c->Align() != edge) continue;
      QWidget* w = c->Widget();
      switch (edge) {
        case alTop: {
          const int h = c->AlignedHeight(r.width());
          w->setGeometry(r.left(), r.top(), r.width(), h);
          r.setTop(r.top() + h);
          break;
        }
        case alBottom: {
          const int h = c->AlignedHeight(r.width());
          w->setGeometry(r.left(), r.bottom() + 1 - h, r.width(), h);
          r.setBottom(r.bottom() - h);
          break;
        }
        case alLeft: {
          const int cw = c->Width();
          w->setGeometry(r.left(), r.top(), cw, r.height());
          r.setLeft(r.left() + cw);
          break;
        }
        case alRight: {
          const int cw = c->Width();
          w->setGeometry(r.right() + 1 - cw, r.top(), cw, r.height());
          r.setRight(r.right() - cw);
          break;
        }
        case alClient:
          w->setGeometry(r);
          break;
        case alNone:
          break;
      }
    }
  }
  aligning_ = false;
}

void TPanel::Resize() {
  emit OnResize();
}

void TPanel::BoundsSet() { BoundsChanged(); }

void TPanel::BoundsChanged() {
  AlignControls();
  Resize();
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.window());
  QRect r = rect();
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

void TPanel::moveEvent(QMoveEvent* event) {
  QFrame::moveEvent(event);
  Resize();
}

void TPanel::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QFrame::showEvent(event);
}

}  // namespace quor
