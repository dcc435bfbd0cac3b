// SPDX-License-Identifier: MIT
#pragma once

// A layout that docks widgets to the edges of its rectangle, as the platform's Align does:
// the widgets docked to the top edge take their strips first, then those docked to the
// bottom, left and right edges, each from what the earlier ones left; the client widgets
// fill the rest. Among widgets docked to the same edge, the one that comes first among the
// parent's children sits at the edge. A top or bottom strip is as high as its widget asks
// for at the strip's width; a left or right strip is as wide as the widget is. Hidden
// widgets take no room.

#include <QLayout>
#include <QList>

#include "ui/control.h"

namespace quor {

class TDockLayout : public QLayout {
  Q_OBJECT

 public:
  explicit TDockLayout(QWidget* parent = nullptr);
  ~TDockLayout() override;

  // Docks a child of the parent to `edge`, or takes it out of the layout with alNone.
  void Dock(QWidget* widget, TAlign edge);
  TAlign EdgeOf(const QWidget* widget) const;  // alNone when not docked

  // An item added without an edge fills the client area.
  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Docked {
    QLayoutItem* item;
    TAlign edge;
  };

  int IndexOf(const QWidget* widget) const;
  // The docked items in the order the parent's children come.
  QList<Docked> InChildOrder() const;

  QList<Docked> docked_;
};

}  // namespace quor
