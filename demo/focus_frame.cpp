// SPDX-License-Identifier: MIT
#include "demo/focus_frame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace quor::demo {

FocusFrame::FocusFrame(QWidget* window) : QWidget(window), window_(window) {
  // The frame lies over the whole view, so clicks have to pass through it to the cells below.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void FocusFrame::FocusChanged(QWidget* now) {
  // The view itself or its viewport takes the focus; a cell editor inside it as well.
  QAbstractItemView* view = nullptr;
  // Climbs from the focused widget to the nearest item view, so a cell editor leads to its grid.
  for (QWidget* w = now; w && w != window_ && !view; w = w->parentWidget())
    view = qobject_cast<QAbstractItemView*>(w);
  if (!now || now->window() != window_) view = nullptr;
  if (view_ && view_.data() != view) view_->removeEventFilter(this);
  view_ = view;
  if (!view) {
    hide();
    return;
  }
  // Changing the parent hides the widget and puts it in the view's coordinates, hence the new
  // geometry and the show() after it.
  setParent(view);
  view->installEventFilter(this);
  setGeometry(view->rect());
  show();
  raise();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_.data() && event->type() == QEvent::Resize) setGeometry(view_->rect());
  return false;
}

void FocusFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  // The pen is 2 pixels wide and centred on the line, so an inset of 1 keeps its whole width
  // inside the widget.
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace quor::demo
