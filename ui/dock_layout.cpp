// SPDX-License-Identifier: MIT
#include "ui/dock_layout.h"

#include <QWidget>
#include <algorithm>

namespace quor {

namespace {

// Cuts strips for docked items from the edges of a rectangle that shrinks with each strip, and
// gives what is left to the client items. Changes to docked_ invalidate the layout so that Qt
// arranges it again. setGeometry walks the edges in this order and the items in child order, while
// sizeHint walks both backwards to rebuild the outer size. alClient must stay last, because
// sizeHint leaves out the last entry when it adds the strips.
constexpr TAlign kEdgeOrder[] = {alTop, alBottom, alLeft, alRight, alClient};

// Null both for an item without a widget and for a widget that is no TControl; StripHeight then
// falls back to Qt's own hints.
const TControl* ControlOf(const QLayoutItem* item) {
  return dynamic_cast<const TControl*>(item->widget());
}

// The height of a top or bottom strip of the given width.
int StripHeight(const QLayoutItem* item, int width) {
  if (const TControl* control = ControlOf(item)) return control->AlignedHeight(width);
  return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

// The width of a left or right strip.
int StripWidth(const QLayoutItem* item) {
  // Place later hands this same width back to the widget, so repeated layout passes leave it
  // unchanged.
  if (const QWidget* widget = item->widget()) return widget->width();
  return item->sizeHint().width();
}

// Gives a strip to its item. A widget takes the strip whole, whatever its size policy or
// maximum size say: a docked control always spans its edge.
void Place(QLayoutItem* item, const QRect& strip) {
  if (QWidget* widget = item->widget())
    widget->setGeometry(strip);
  else
    item->setGeometry(strip);
}

}  // namespace

TDockLayout::TDockLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  // The parent's size is set by its owner; the docked children never push it.
  setSizeConstraint(QLayout::SetNoConstraint);
}

// Deletes the layout items only; the widgets belong to their parent.
TDockLayout::~TDockLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TDockLayout::Dock(QWidget* widget, TAlign edge) {
  const int index = IndexOf(widget);
  if (edge == alNone) {
    if (index >= 0) delete takeAt(index);
    return;
  }
  if (index >= 0) {
    // Changing the entry in place keeps a widget from being docked twice.
    docked_[index].edge = edge;
    invalidate();
    return;
  }
  // The widget is not reparented here, so it must already be a child of the layout's parent.
  docked_.append({new QWidgetItem(widget), edge});
  invalidate();
}

TAlign TDockLayout::EdgeOf(const QWidget* widget) const {
  const int index = IndexOf(widget);
  return index < 0 ? alNone : docked_[index].edge;
}

void TDockLayout::addItem(QLayoutItem* item) {
  docked_.append({item, alClient});
  invalidate();
}

QLayoutItem* TDockLayout::itemAt(int index) const {
  return index >= 0 && index < docked_.size() ? docked_[index].item : nullptr;
}

// The caller becomes the owner of the returned item. Null for an index out of range is what ends
// the loop in the destructor.
QLayoutItem* TDockLayout::takeAt(int index) {
  if (index < 0 || index >= docked_.size()) return nullptr;
  QLayoutItem* item = docked_.takeAt(index).item;
  invalidate();
  return item;
}

int TDockLayout::count() const { return static_cast<int>(docked_.size()); }

int TDockLayout::IndexOf(const QWidget* widget) const {
  for (int i = 0; i < docked_.size(); ++i)
    if (docked_[i].item->widget() == widget) return i;
  return -1;
}

// Sorts a copy on each call, so a changed order of the children is picked up by the next layout
// pass. Items without a widget rank behind all children, and the stable sort keeps them in the
// order they were added.
QList<TDockLayout::Docked> TDockLayout::InChildOrder() const {
  QList<Docked> ordered = docked_;
  if (const QWidget* parent = parentWidget()) {
    const QObjectList& children = parent->children();
    auto rank = [&](const Docked& d) {
      QWidget* w = d.item->widget();
      return w ? children.indexOf(w) : children.size();
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const Docked& a, const Docked& b) { return rank(a) < rank(b); });
  }
  return ordered;
}

QSize TDockLayout::sizeHint() const {
  // Built from the inside out: the client area, then the strips around it.
  const QList<Docked> ordered = InChildOrder();
  QSize size(0, 0);
  for (const Docked& d : ordered)
    if (d.edge == alClient && !d.item->isEmpty()) size = size.expandedTo(d.item->sizeHint());
  // The + 1 skips alClient, which the loop above has measured. Take a client of 100 by 50 and a
  // left strip 30 wide with a hint height of 80: the size becomes 130 by 80. A top strip with a
  // hint width of 200 that is 20 high at width 130 then makes it 200 by 100.
  for (auto edge = std::rbegin(kEdgeOrder) + 1; edge != std::rend(kEdgeOrder); ++edge) {
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
      if (it->edge != *edge || it->item->isEmpty()) continue;
      const QSize hint = it->item->sizeHint();
      if (*edge == alLeft || *edge == alRight) {
        size = QSize(size.width() + StripWidth(it->item), std::max(size.height(), hint.height()));
      } else {
        size = QSize(std::max(size.width(), hint.width()),
                     size.height() + StripHeight(it->item, size.width()));
      }
    }
  }
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TDockLayout::minimumSize() const { return QSize(0, 0); }

void TDockLayout::setGeometry(const QRect& rect) {
  // Has to come first, since contentsRect is derived from the rectangle stored here.
  QLayout::setGeometry(rect);
  QRect r = contentsRect();
  const QList<Docked> ordered = InChildOrder();
  for (TAlign edge : kEdgeOrder) {
    for (const Docked& d : ordered) {
      if (d.edge != edge || d.item->isEmpty()) continue;
      switch (edge) {
        case alTop: {
          const int h = StripHeight(d.item, r.width());
          Place(d.item, QRect(r.left(), r.top(), r.width(), h));
          r.setTop(r.top() + h);
          break;
        }
        case alBottom: {
          const int h = StripHeight(d.item, r.width());
          // QRect's bottom() is the last row inside, hence the + 1. With rows 20 to 99 left and a
          // strip 10 high, the strip starts at 99 + 1 - 10 = 90 and rows 20 to 89 remain.
          Place(d.item, QRect(r.left(), r.bottom() + 1 - h, r.width(), h));
          r.setBottom(r.bottom() - h);
          break;
        }
        case alLeft: {
          const int w = StripWidth(d.item);
          Place(d.item, QRect(r.left(), r.top(), w, r.height()));
          r.setLeft(r.left() + w);
          break;
        }
        case alRight: {
          const int w = StripWidth(d.item);
          Place(d.item, QRect(r.right() + 1 - w, r.top(), w, r.height()));
          r.setRight(r.right() - w);
          break;
        }
        case alClient:
          // `r` is not reduced here, so several client items get the same rectangle and lie over
          // one another.
          Place(d.item, r);
          break;
        case alNone:
          break;
      }
    }
  }
}

}  // namespace quor
