// SPDX-License-Identifier: MIT
#pragma once

// Acting as the user on offscreen widgets: mouse clicks on list items, picks from combo
// boxes, typing into editable combo boxes.

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include "ui/combo_box.h"
#include "ui/list_box.h"

namespace quor::testing {

inline void ClickAt(QWidget* target, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

inline void ClickItem(TListBox& list, int index) {
  list.doItemsLayout();  // a view lays its items out lazily
  list.scrollToItem(list.item(index));
  ClickAt(list.viewport(), list.visualItemRect(list.item(index)).center());
}

inline void PickItem(TComboBox& box, int index) {
  box.setCurrentIndex(index);
  emit box.activated(index);
}

inline void TypeInto(TComboBox& box, const QString& text) {
  box.lineEdit()->setText(text);
  emit box.lineEdit()->textEdited(text);
}

}  // namespace quor::testing
