// SPDX-License-Identifier: MIT
#include "pickers/fn_panel.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

#include "catalogue/catalogue.h"
#include "pickers/catalogue_texts.h"
#include "pickers/fn_group_list.h"
#include "pickers/fn_items.h"
#include "pickers/fn_list_box.h"
#include "pickers/picker_texts.h"
#include "pickers/quor_label.h"

namespace quor {

// Joins a list of function groups, a list of the chosen group's functions, and labels that show
// the chosen function's description and call template. A click on a group refills the function
// list; a click on a function announces the change and then renews the labels. Changes of size,
// font or label text all lead to ArrangeControls, which divides the room between the lists. The
// constructor makes the children, while CreateWnd connects their signals and sets the starting
// group.
TQuorFnPanel::TQuorFnPanel(QWidget* parent) : TPanel(parent) {
  // Made in reading order, which Tab follows: the groups on the left, then their functions.
  groupList_ = new TQuorFnGroupList(this);
  functionList_ = new TQuorFnListBox(this);

  hintLabel_ = new TQuorLabel(this);
  hintLabel_->SetCaption("Hint");
  hintLabel_->SetAlign(alBottom);

  exampleLabel_ = new TQuorLabel(this);
  exampleLabel_->SetCaption("Example");
  exampleLabel_->SetAlign(alBottom);

  groupCaption_ = new TQuorLabel(this);
  groupCaption_->SetAutoSize(false);
  groupCaption_->SetCaption(PickerText(SFunctionGroupCaption));

  functionCaption_ = new TQuorLabel(this);
  functionCaption_->SetAutoSize(false);
  functionCaption_->SetCaption(PickerText(SFunctionCaption));

  SetBounds(Left(), Top(), 315, 225);
  SetCaption(" ");
}

TQuorFnPanel::~TQuorFnPanel() {
  // The children go first, with no reaction of the panel left to run.
  TControl* children[] = {functionList_, groupList_, hintLabel_,
                          exampleLabel_, groupCaption_, functionCaption_};
  // The getters and ArrangeControls test these pointers, so a call that arrives while the children
  // are being deleted returns early.
  functionList_ = nullptr;
  groupList_ = nullptr;
  hintLabel_ = exampleLabel_ = groupCaption_ = functionCaption_ = nullptr;
  for (TControl* child : children) {
    disconnect(child->Widget(), nullptr, this, nullptr);
    delete child->Widget();
  }
}

void TQuorFnPanel::CreateWnd() {
  TPanel::CreateWnd();
  // Window re-creation runs this again: one connection each, not one per creation.
  connect(functionList_, &TListBox::OnClick, this, &TQuorFnPanel::FunctionReaction,
          Qt::UniqueConnection);
  connect(groupList_, &TListBox::OnClick, this, &TQuorFnPanel::GroupReaction,
          Qt::UniqueConnection);
  for (TListBox* list : std::initializer_list<TListBox*>{functionList_, groupList_})
    connect(list, &TListBox::OnFontChange, this, &TQuorFnPanel::FontReaction,
            Qt::UniqueConnection);
  for (TCustomLabel* label : {hintLabel_, exampleLabel_, groupCaption_, functionCaption_})
    connect(label, &TCustomLabel::OnFontChange, this, &TQuorFnPanel::FontReaction,
            Qt::UniqueConnection);

  hintLabel_->SetCaption("");
  hintLabel_->SetWordWrap(true);
  groupCaption_->SetCaption(PickerText(SFunctionGroupCaption));
  functionCaption_->SetCaption(PickerText(SFunctionCaption));
  SetFunctionType(fnString);
  ArrangeControls();
}

TFnType TQuorFnPanel::FunctionType() const {
  return groupList_ ? groupList_->FunctionType() : fnNone;
}

// Does nothing when the group list already stands on this group, so the function list is not
// filled anew then.
void TQuorFnPanel::SetFunctionType(TFnType value) {
  if (!groupList_ || value == groupList_->FunctionType()) return;
  groupList_->SetFunctionType(value);
  functionList_->SetFunctionType(value);
}

TQuorSymbol TQuorFnPanel::SelectedFunction() const {
  return functionList_ ? functionList_->SelectedFunction() : esNone;
}

// The group list is moved first so that both lists agree; the function list then switches to the
// function's group by itself. FunctionReaction is called directly to bring the labels up to date.
void TQuorFnPanel::SetSelectedFunction(TQuorSymbol value) {
  if (!groupList_ || !functionList_ || SelectedFunction() == value) return;
  TDefFun row;
  GetFunctionByCode(value, row);
  groupList_->SetFunctionType(row.Group);
  functionList_->SetSelectedFunction(row.Code);
  FunctionReaction();
}

// The functions are replaced before the signal goes out, so its receivers find the new group's
// list.
void TQuorFnPanel::GroupReaction() {
  if (groupList_) functionList_->SetFunctionType(groupList_->FunctionType());
  emit OnFunctionGroupChange();
}

// Receivers of the signal run before the labels change, and the pointers are tested after it. With
// no item chosen the row is 0, the empty record, and the example stays blank.
void TQuorFnPanel::FunctionReaction() {
  emit OnFunctionChange();
  if (!functionList_ || !hintLabel_ || !exampleLabel_) return;
  const int index = functionList_->ItemIndex();
  const int row = RowOfItem(functionList_->Items(), index);
  TDefFun fn;
  GetFunctionByIndex(row, fn);
  hintLabel_->SetQCaption(TranslatedCatalogueText(fn.Description));
  exampleLabel_->SetCaption("");
  if (index >= 0) exampleLabel_->SetCaption(FunctionCallTemplate(row));
  ArrangeControls();
  // The labels may have taken room from the list: keep the choice in sight.
  if (index >= 0) functionList_->scrollToItem(functionList_->item(index));
}

void TQuorFnPanel::FontReaction() {
  ArrangeControls();
  update();
}

void TQuorFnPanel::Resize() {
  TPanel::Resize();
  ArrangeControls();
}

namespace {

// What a list must show to be of use in a layout: a few entries, each a few characters wide.
constexpr int kMinimumListLines = 3;
constexpr int kMinimumListChars = 12;
// The designed size.
constexpr int kDesignWidth = 315;
constexpr int kDesignHeight = 225;

}  // namespace

// Adds up the least room for two lists side by side. With a distance of 5, characters 6 wide,
// frames of 2 in all and a scroll bar of 16, a list needs 12 * 6 + 2 + 16 = 90, and the panel 3 *
// 5 + 2 * 90 = 195.
QSize TQuorFnPanel::minimumSizeHint() const {
  if (!groupList_ || !hintLabel_) return TPanel::minimumSizeHint();
  const int d = distance_;
  const QFontMetrics list = groupList_->fontMetrics();
  const int listFrame = 2 * groupList_->frameWidth();
  const int listW = kMinimumListChars * list.averageCharWidth() + listFrame +
                    groupList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int width = 3 * d + 2 * listW;
  int height = d + kMinimumListLines * list.height() + listFrame + 3;
  // Both captions stand in one row, so their height counts once even if just one of them is
  // visible.
  if (groupCaption_->Visible() || functionCaption_->Visible())
    height += functionCaption_->Height() + d;
  // The labels as tall as their texts need at this width (the hint wraps).
  for (const TQuorLabel* label : {exampleLabel_, hintLabel_}) {
    if (!label->Visible()) continue;
    // A panel already wider than the minimum needs fewer lines for a wrapped hint, so the present
    // width is used when it is larger.
    const int at = std::max(width, Width());
    height += label->hasHeightForWidth() ? std::max(label->Height(), label->heightForWidth(at))
                                         : label->Height();
  }
  return QSize(width, height);
}

// Takes the larger value in each direction: a minimum of 195 by 240 gives 315 by 240.
QSize TQuorFnPanel::sizeHint() const {
  return QSize(kDesignWidth, kDesignHeight).expandedTo(minimumSizeHint());
}

// Gives the lists what the captions and labels leave over. At 315 by 225 with a distance of 5 each
// list is (315 - 15) / 2 = 150 wide; with captions and both labels 15 high, y is 25 and the lists
// get 225 - 25 - 3 - 30 = 167. Hidden labels take no room.
void TQuorFnPanel::ArrangeControls() {
  if (!groupList_ || !hintLabel_) return;
  const int d = distance_;
  const int hintH = hintLabel_->Visible() ? hintLabel_->Height() : 0;
  const int exampleH = exampleLabel_->Visible() ? exampleLabel_->Height() : 0;
  const int half = (Width() - 3 * d) / 2;
  int y = d;
  if (groupCaption_->Visible() || functionCaption_->Visible()) {
    groupCaption_->setGeometry(d, y, half, groupCaption_->Height());
    functionCaption_->setGeometry(2 * d + half, y, half, functionCaption_->Height());
    y += functionCaption_->Height() + d;
  }
  const int listH = Height() - y - 3 - exampleH - hintH;
  groupList_->setGeometry(d, y, half, listH);
  functionList_->setGeometry(d + half + 1, y, half, listH);
  // The labels' heights follow their texts and fonts: a layout asks for the hints again.
  updateGeometry();
}

}  // namespace quor
