// SPDX-License-Identifier: MIT
#pragma once

// The platform's list box: a single-selection list of tagged items. OnClick is raised when
// the user selects an item with the mouse or the keyboard, also when the mouse clicks the
// item that is already selected; writing ItemIndex raises nothing.

#include <QListWidget>
#include <memory>
#include <string>

#include <quor/export.h>
#include <quor/ui/control.h>
#include <quor/ui/item_list.h>

namespace quor {

class QUOR_EXPORT TListBox : public QListWidget, public TControl {
  Q_OBJECT
  Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex STORED false)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  explicit TListBox(QWidget* parent = nullptr);
  ~TListBox() override;

  TItemList& Items();
  const TItemList& Items() const;
  int ItemIndex() const;  // -1 when no item is selected
  void SetItemIndex(int index);

 Q_SIGNALS:
  void OnClick();
  void OnDblClick();
  // After the font changed, its own or one passed on by the parent.
  void OnFontChange();

 protected:
  virtual void Click();

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class ItemsImpl;
  friend class ItemsImpl;

  std::unique_ptr<ItemsImpl> items_;
  bool programmatic_ = false;  // the selection is being written by code
  bool userMoved_ = false;     // the user's event moved the current row
  int updateDepth_ = 0;
};

}  // namespace quor
