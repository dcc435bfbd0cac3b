// SPDX-License-Identifier: MIT
#include "ui/combo_box.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

// The item list of the combo box, kept in the Qt model with the tag in Qt::UserRole.
class TComboBox::ItemsImpl : public TItemList {
 public:
  // Runs while the box is still being constructed, so it may only store the reference.
  explicit ItemsImpl(TComboBox& box) : box_(box) {}

  // Need() comes first in the reading methods so that a pending CreateWnd has run before the items
  // are counted or read.
  int Count() const override {
    Need();
    return box_.count();
  }
  std::string Strings(int index) const override {
    Check(index);
    return FromQString(box_.itemText(index));
  }
  int Objects(int index) const override {
    Check(index);
    return box_.itemData(index, Qt::UserRole).toInt();
  }
  // Returns the index of the new item. Selection and edit text are the same afterwards as before,
  // and the box signals nothing.
  int Add(const std::string& text, int tag) override {
    Need();
    // Qt selects the first item added to an empty box; the platform does not.
    const int selected = box_.currentIndex();
    // Saved because changing the current index rewrites the edit field.
    const QString editText = box_.isEditable() ? box_.lineEdit()->text() : QString();
    {
      const QSignalBlocker blocker(&box_);
      box_.addItem(ToQString(text), tag);
      // In an empty box selected is -1 and Qt moves the index to 0, so it is put back to -1. In a
      // box that already has items the index normally stays and nothing is restored.
      if (box_.currentIndex() != selected) {
        box_.setCurrentIndex(selected);
        if (box_.isEditable()) box_.lineEdit()->setText(editText);
      }
    }
    return box_.count() - 1;
  }
  void Clear() override {
    Need();
    // The edit field keeps its text; the selection goes with the items.
    const QString editText = box_.isEditable() ? box_.lineEdit()->text() : QString();
    // Without the blocker, clearing and refilling the edit field would reach TextChanged as if the
    // text had changed.
    const QSignalBlocker blocker(&box_);
    box_.clear();
    if (box_.isEditable()) box_.lineEdit()->setText(editText);
  }
  // Calls nest: the depth is counted on the box, and only the outermost pair switches painting off
  // and on.
  void BeginUpdate() override {
    if (box_.updateDepth_++ == 0) box_.setUpdatesEnabled(false);
  }
  void EndUpdate() override {
    // A surplus EndUpdate is ignored, so the depth does not fall below zero.
    if (box_.updateDepth_ > 0 && --box_.updateDepth_ == 0) {
      box_.setUpdatesEnabled(true);
      box_.update();
    }
  }

 private:
  void Need() const { box_.HandleNeeded(); }
  // Valid indexes run from 0 to count() - 1. The window is created first, because the index may
  // mean an item that CreateWnd adds.
  void Check(int index) const {
    Need();
    if (index < 0 || index >= box_.count()) throw EListError(Format(SListIndexError, index));
  }
  TComboBox& box_;
};

// Draws the items of the open list through the box's DrawItem.
class TComboBox::Delegate : public QStyledItemDelegate {
 public:
  // The box is the Qt parent, so the delegate cannot outlive the box it refers to.
  explicit Delegate(TComboBox& box) : QStyledItemDelegate(&box), box_(box) {}

  // Background, pen and clip are set before DrawItem, so an override need only draw its content.
  // The save and restore pair keeps its painter changes out of the next row.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    TOwnerDrawState state;
    state.Selected = option.state & QStyle::State_Selected;
    painter->save();
    const QPalette& pal = option.palette;
    painter->fillRect(option.rect, state.Selected ? pal.highlight() : pal.base());
    painter->setPen(state.Selected ? pal.highlightedText().color() : pal.text().color());
    painter->setClipRect(option.rect);
    GuardEvent([&] { box_.DrawItem(*painter, index.row(), option.rect, state); });
    painter->restore();
  }
  // The width follows the item's text, but the height is the box's own item height, which is how
  // SetItemHeight reaches the open list.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), box_.itemHeight_);
  }

 private:
  TComboBox& box_;
};

TComboBox::TComboBox(QWidget* parent)
    : QComboBox(parent), TControl(this), items_(std::make_unique<ItemsImpl>(*this)) {
  itemHeight_ = fontMetrics().height() + 2;
  // Called directly because SetStyle returns early when the style is unchanged, which would leave
  // the initial style unapplied.
  ApplyStyle();
  // By default Qt adds typed text as a new item on Enter; here the list changes only through
  // Items().
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(8);
  resize(145, sizeHint().height());
  connect(this, &QComboBox::currentTextChanged, this, &TComboBox::TextChanged);
  // Qt emits activated only for a choice by the user, so selecting an item from code raises
  // neither OnClick nor OnChange.
  connect(this, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { GuardEvent([&] { UserActivated(index); }); });
}

TComboBox::~TComboBox() = default;

TItemList& TComboBox::Items() { return *items_; }
const TItemList& TComboBox::Items() const { return *items_; }

// HandleNeeded is not const, hence the cast; a pending CreateWnd must run before the index means
// anything.
int TComboBox::ItemIndex() const {
  const_cast<TComboBox*>(this)->HandleNeeded();
  return currentIndex();
}

void TComboBox::SetItemIndex(int index) {
  HandleNeeded();
  // Any index outside the list means no selection: with three items, both 3 and -2 become -1.
  if (index < -1 || index >= count()) index = -1;
  const QSignalBlocker blocker(this);
  setCurrentIndex(index);
  // When the index was already -1, Qt sees no change and would leave typed text standing, so the
  // field is cleared explicitly.
  if (index < 0 && isEditable()) lineEdit()->clear();
}

std::string TComboBox::Text() const { return FromQString(currentText()); }

void TComboBox::SetText(const std::string& text) { SetQText(ToQString(text)); }

// In a list-only box a text that matches no item, compared with case, removes the selection. An
// editable box takes any text.
void TComboBox::SetQText(const QString& value) {
  if (!isEditable()) {
    // A list-only box can show only one of its items.
    SetItemIndex(findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    return;
  }
  // The selected item survives only if its text equals the new value. Otherwise it is dropped
  // silently, and the setText below, outside the blocker, reports the change.
  const int selected = currentIndex();
  if (selected >= 0 && itemText(selected) != value) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(-1);
  }
  lineEdit()->setText(value);
}

// Unlike SetText, this leaves the current index alone even when the text no longer matches the
// item. A list-only box ignores the call.
void TComboBox::SetEditTextKeepSelection(const std::string& text) {
  if (isEditable()) lineEdit()->setText(ToQString(text));
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  if (style_ == style) return;
  style_ = style;
  ApplyStyle();
}

void TComboBox::SetItemHeight(int height) {
  if (height <= 0 || height == itemHeight_) return;
  itemHeight_ = height;
  update();
}

// Brings the Qt widget in line with style_: first whether the text can be edited, then who draws
// the items.
void TComboBox::ApplyStyle() {
  const bool editable = style_ == csDropDown || style_ == csSimple;
  if (editable != isEditable()) {
    const QSignalBlocker blocker(this);
    setEditable(editable);
    if (editable) {
      setCompleter(nullptr);
      // Switching to editable creates a new line edit, so the connection is made again each time.
      // The signal textEdited fires for typing but not for setText, so code that sets the text
      // does not count as a user edit.
      connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { GuardEvent([this] { UserEdited(); }); });
    }
  }
  // The plain delegate is installed only to replace our own; a box that was never owner-drawn
  // keeps the one Qt gave it.
  if (OwnerDrawn())
    setItemDelegate(new Delegate(*this));
  else if (dynamic_cast<Delegate*>(itemDelegate()))
    setItemDelegate(new QStyledItemDelegate(this));
  update();
}

void TComboBox::showPopup() {
  // The event comes before the list opens, so a handler can still change the items that are about
  // to be shown.
  GuardEvent([this] { DropDown(); });
  QComboBox::showPopup();
}

// Click is raised before Change, and Qt has already made the picked item current, so handlers of
// both read the new index.
void TComboBox::UserActivated(int index) {
  Click();
  Change();
}

void TComboBox::UserEdited() {
  // Typing replaces whatever item was picked.
  if (currentIndex() >= 0) DropSelectionKeepText();
  Change();
}

// Needs an editable box. Dropping the index rewrites the field and setText moves the cursor to the
// end, so both are restored: a user typing at position 2 of a longer text stays at position 2.
void TComboBox::DropSelectionKeepText() {
  QLineEdit* edit = lineEdit();
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  const QSignalBlocker blocker(this);
  setCurrentIndex(-1);
  edit->setText(text);
  edit->setCursorPosition(cursor);
}

void TComboBox::Change() { emit OnChange(); }

void TComboBox::Click() { emit OnClick(); }

void TComboBox::DropDown() { emit OnDropDown(); }

void TComboBox::DoEnter() { emit OnEnter(); }

void TComboBox::DoExit() { emit OnExit(); }

// The default drawing, used for list rows and the closed field alike; an index outside the list
// draws nothing.
void TComboBox::DrawItem(QPainter& painter, int index, const QRect& rect,
                         const TOwnerDrawState& state) {
  if (index < 0 || index >= count()) return;
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, itemText(index));
}

// An owner-drawn box lets the style paint only the control itself, then hands the field's
// rectangle to DrawItem. With no item selected the field stays empty.
void TComboBox::paintEvent(QPaintEvent* event) {
  if (!OwnerDrawn()) {
    QComboBox::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const int index = currentIndex();
  if (index < 0) return;
  const QRect rect =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  TOwnerDrawState state;
  // Tells DrawItem that it is painting the closed field and not a row of the open list, where this
  // flag is not set.
  state.ComboEdit = true;
  state.Selected = hasFocus();
  painter.save();
  if (state.Selected) painter.fillRect(rect, palette().highlight());
  painter.setPen(state.Selected ? palette().highlightedText().color() : palette().text().color());
  painter.setClipRect(rect);
  GuardEvent([&] { DrawItem(painter, index, rect, state); });
  painter.restore();
}

void TComboBox::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  // Coming back from the open list or from another window is no entering.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    GuardEvent([this] { DoEnter(); });
}

void TComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // The same reasons are left out as on entering, so OnEnter and OnExit stay paired when the list
  // opens or the window changes.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    GuardEvent([this] { DoExit(); });
}

void TComboBox::showEvent(QShowEvent* event) {
  // Creation comes before Qt's own handling, so what CreateWnd sets up is there for the first
  // showing.
  HandleShowEvent();
  QComboBox::showEvent(event);
}

}  // namespace quor
