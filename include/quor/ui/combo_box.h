// SPDX-License-Identifier: MIT
#pragma once

// The platform's combo box: a drop-down list of tagged items, editable (csDropDown) or
// list-only (csDropDownList), optionally drawn by the control itself (csOwnerDrawFixed).
// Events come from the user only: OnClick and then OnChange when the user picks an item,
// OnChange for every edit of the text, OnDropDown before the list opens, OnEnter and
// OnExit when the focus comes and goes. Writing the selection or the text raises nothing.

#include <QComboBox>
#include <memory>
#include <string>

#include <quor/export.h>
#include <quor/ui/control.h>
#include <quor/ui/item_list.h>

namespace quor {

enum TComboBoxStyle : uint8_t {
  csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable
};

// What the control tells its item-drawing code about the item being drawn.
struct QUOR_EXPORT TOwnerDrawState {
  bool Selected = false;   // highlighted in the list, or the closed box has the focus
  bool ComboEdit = false;  // the item shown in the closed box
};

class QUOR_EXPORT TComboBox : public QComboBox, public TControl {
  Q_OBJECT
  Q_PROPERTY(QString Text READ currentText WRITE SetQText NOTIFY TextChanged)
  Q_PROPERTY(quor::TComboBoxStyle Style READ Style WRITE SetStyle)
  Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  explicit TComboBox(QWidget* parent = nullptr);
  ~TComboBox() override;

  TItemList& Items();
  const TItemList& Items() const;
  int ItemIndex() const;  // -1 when no item is selected
  void SetItemIndex(int index);

  // The edit field's text (editable styles) or the selected item's text.
  std::string Text() const;
  // Writing a text that is not the selected item's text drops the selection.
  void SetText(const std::string& text);
  void SetQText(const QString& text);

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);

  // Opens the list as the user does (runs the drop-down step first).
  void showPopup() override;

 Q_SIGNALS:
  void OnChange();
  void OnClick();
  void OnDropDown();
  void OnEnter();
  void OnExit();
  // Any change of Text, by the user or by code.
  void TextChanged();

 protected:
  // The platform's notifications; overrides add their step and call these.
  virtual void Change();
  virtual void Click();
  virtual void DropDown();
  virtual void DoEnter();
  virtual void DoExit();
  // Draws one item for the owner-drawn styles; the painter's background and pen are set
  // for the item's state. The default writes the item's text.
  virtual void DrawItem(QPainter& painter, int index, const QRect& rect,
                        const TOwnerDrawState& state);

  // Sets the edit field's text and leaves the selection as it is.
  void SetEditTextKeepSelection(const std::string& text);

  bool OwnerDrawn() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }

  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class ItemsImpl;
  class Delegate;
  friend class ItemsImpl;
  friend class Delegate;

  void UserActivated(int index);
  void UserEdited();
  void DropSelectionKeepText();
  void ApplyStyle();

  std::unique_ptr<ItemsImpl> items_;
  TComboBoxStyle style_ = csDropDown;
  int itemHeight_ = 16;
  int updateDepth_ = 0;
};

}  // namespace quor
