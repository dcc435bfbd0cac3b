// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractItemView;

namespace quor::demo {

// Shows which grid or list of `window` has the keyboard focus: a frame in the palette's
// highlight drawn over the view's edge while it has the focus, as an edit shows its own.
// The style draws no such mark on item views, and a style sheet would stop the window
// following the palette.
class FocusFrame : public QWidget {
  Q_OBJECT
 public:
  explicit FocusFrame(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FocusChanged(QWidget* now);

  QWidget* window_;
  // The view framed now. Held as a plain widget: the focus moves on while a view is being
  // destroyed, when it is no longer a view.
  QPointer<QWidget> view_;
};

}  // namespace quor::demo
