// SPDX-License-Identifier: MIT
#include "ui/list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

namespace {
// Runs code that changes the selection without it counting as the user's.
class ProgrammaticScope {
 public:
  // The old value is saved, not assumed false, so a scope ending inside another one leaves the
  // flag true for the outer scope.
  explicit ProgrammaticScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~ProgrammaticScope() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
};
}  // namespace

// Adapts the list widget to TItemList without a store of its own: the text lives in the
// QListWidgetItem and the tag in its Qt::UserRole data.
class TListBox::ItemsImpl : public TItemList {
 public:
  explicit ItemsImpl(TListBox& list) : list_(list) {}

  int Count() const override {
    Need();
    return list_.count();
  }
  std::string Strings(int index) const override { return FromQString(At(index)->text()); }
  int Objects(int index) const override { return At(index)->data(Qt::UserRole).toInt(); }
  // Appends and returns the new item's index, so adding to a list of three returns 3. The scope
  // covers the insertion because it can move the current row, which must not pass for a user's
  // move.
  int Add(const std::string& text, int tag) override {
    Need();
    ProgrammaticScope scope(list_.programmatic_);
    auto* item = new QListWidgetItem(ToQString(text));
    item->setData(Qt::UserRole, tag);
    list_.addItem(item);
    return list_.count() - 1;
  }
  void Clear() override {
    Need();
    ProgrammaticScope scope(list_.programmatic_);
    list_.clear();
  }
  // Calls nest: painting stops when the depth leaves 0 and resumes when it is back at 0. EndUpdate
  // ignores a call without a matching BeginUpdate, so the depth stays at 0 or above.
  void BeginUpdate() override {
    if (list_.updateDepth_++ == 0) list_.setUpdatesEnabled(false);
  }
  void EndUpdate() override {
    if (list_.updateDepth_ > 0 && --list_.updateDepth_ == 0) {
      list_.setUpdatesEnabled(true);
      list_.viewport()->update();
    }
  }

 private:
  void Need() const { list_.HandleNeeded(); }
  // Valid indexes run from 0 to count() - 1; with three items, 3 and -1 both throw EListError.
  QListWidgetItem* At(int index) const {
    Need();
    if (index < 0 || index >= list_.count()) throw EListError(Format(SListIndexError, index));
    return list_.item(index);
  }
  TListBox& list_;
};

TListBox::TListBox(QWidget* parent)
    : QListWidget(parent), TControl(this), items_(std::make_unique<ItemsImpl>(*this)) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  resize(121, 97);
  // The current row changes before the selection follows it, so the click is raised once
  // the mouse or key event has been handled as a whole.
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!programmatic_ && row >= 0) userMoved_ = true;
  });
}

TListBox::~TListBox() = default;

TItemList& TListBox::Items() { return *items_; }
const TItemList& TListBox::Items() const { return *items_; }

// Qt keeps the current item and the selection apart. An item that is current but not selected
// gives -1.
int TListBox::ItemIndex() const {
  const_cast<TListBox*>(this)->HandleNeeded();
  const QListWidgetItem* item = currentItem();
  return item && item->isSelected() ? currentRow() : -1;
}

// An index out of range clears both the current row and the selection instead of throwing.
void TListBox::SetItemIndex(int index) {
  HandleNeeded();
  ProgrammaticScope scope(programmatic_);
  if (index < 0 || index >= count()) {
    setCurrentRow(-1);
    clearSelection();
    return;
  }
  setCurrentRow(index);
  // A view lays its items out lazily; scrolling needs the layout now.
  if (isVisible()) doItemsLayout();
  scrollToItem(item(index));
}

void TListBox::Click() { emit OnClick(); }

void TListBox::mousePressEvent(QMouseEvent* event) {
  // Read before the base handler runs, since that handler moves the current row.
  const int before = ItemIndex();
  // Drops a mark left by a row change outside this event.
  userMoved_ = false;
  QListWidget::mousePressEvent(event);
  // A click on the item that is already selected is a click all the same.
  const QListWidgetItem* hit = itemAt(event->position().toPoint());
  // The index is compared again after the base handler because Ctrl+click can deselect the item;
  // ItemIndex() is then -1 and no click is raised here.
  const bool sameItem = event->button() == Qt::LeftButton && hit && before >= 0 &&
                        row(hit) == before && ItemIndex() == before;
  // The mark is cleared before Click() runs, so it does not outlast this event. One press raises
  // one click, whichever condition holds.
  if (std::exchange(userMoved_, false) || sameItem) GuardEvent([this] { Click(); });
}

// A key that leaves the current row where it was raises no click.
void TListBox::keyPressEvent(QKeyEvent* event) {
  userMoved_ = false;
  QListWidget::keyPressEvent(event);
  if (std::exchange(userMoved_, false)) GuardEvent([this] { Click(); });
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  GuardEvent([this] { emit OnDblClick(); });
}

void TListBox::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QListWidget::showEvent(event);
}

void TListBox::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) GuardEvent([this] { emit OnFontChange(); });
}

}  // namespace quor
