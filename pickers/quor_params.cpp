// SPDX-License-Identifier: MIT
#include "pickers/quor_params.h"

#include <memory>

#include "catalogue/catalogue.h"
#include "conditions/condition_text.h"
#include "conditions/quor_combo.h"
#include "db/dataset.h"
#include "pickers/picker_texts.h"
#include "pickers/quor_edit.h"
#include "pickers/quor_label.h"
#include "pickers/sub_function_form.h"
#include "pickers/subfunction_glyph.h"
#include "rtl/datetime.h"
#include "ui/qt_text.h"
#include "ui/speed_button.h"

namespace quor {

namespace {

// The text an empty parameter takes, by its argument letter.
std::string DefaultOfLetter(char letter) {
  switch (letter) {
    case '@':
    case 'D':
      // Today in the form the expression language reads between braces (day.month.year),
      // whatever the locale's own short date format is.
      return "{" + FormatDateTime("d.M.yyyy", Now()) + "}";
    case 'B':
    case 'L':
      return "True";
    case 'C':
    case 'F':
    case 'S':
      return "''";
    case 'I':
    case 'N':
    case 'R':
      return "0";
    // Any other letter has no default: the argument stays empty, and the comma or bracket after it
    // is still written.
    default:
      return {};
  }
}

bool IsTextLetter(char letter) { return letter == 'C' || letter == 'F' || letter == 'S'; }

// Operators are built infix, except xor: the language knows it only as a call.
bool BuildsInfix(const TDefFun& row) { return row.Group == fnOperators && row.Code != esXOR; }

}  // namespace

// Builds all the rows once. Choosing a function later creates nothing; it only relabels, empties
// and shows or hides these rows.
TQuorParams::TQuorParams(QWidget* parent) : TPanel(parent) {
  const QPixmap glyph = SubfunctionGlyph();
  for (int i = 0; i < kMaxParams; ++i) {
    const QString digit = QString::number(i);
    auto* label = new TQuorLabel(this);
    label->setObjectName(QStringLiteral("ArgL") + digit);
    auto* box = new TQuorCombo(this);
    box->setObjectName(QStringLiteral("Arg") + digit);
    auto* button = new TSpeedButton(this);
    button->setObjectName(QStringLiteral("ArgB") + digit);
    button->SetHint(PickerText(SNestedFunction));
    button->SetGlyph(glyph);
    button->SetGlyphIsLineArt(true);
    // Unlike other speed buttons, it is the only way to a nested function: Tab reaches it.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &TSpeedButton::OnClick, this, [this, i] { NestedFunctionStep(i); });
    connect(box, &TComboBox::OnChange, this, [this, box] { ChangeStep(box); });
    connect(box, &TComboBox::OnEnter, this, [this, box] { ListFillingStep(box); });
    labels_[i] = label;
    boxes_[i] = box;
    buttons_[i] = button;
  }
  edit_ = new TQuorEdit(this);
  connect(edit_, &TCustomEdit::OnChange, this, &TQuorParams::ExpressionChanged);
  // Tab in reading order: the call at the top, then row by row the nested-function
  // button and the box right of it.
  QWidget* previous = edit_;
  for (int i = 0; i < kMaxParams; ++i) {
    setTabOrder(previous, buttons_[i]);
    setTabOrder(buttons_[i], boxes_[i]);
    previous = boxes_[i];
  }
  SetBounds(Left(), Top(), 315, 155);
  SetCaption("");
}

TQuorParams::~TQuorParams() {
  // Children go while the editor is whole; none of their events may reach it any more.
  for (QObject* child : children()) disconnect(child, nullptr, this, nullptr);
  // Null before the edit is deleted, so that Expression, SetExpression, BuildExpression and
  // ArrangeControls, which test it, leave a half-destroyed edit alone.
  TQuorEdit* edit = edit_;
  edit_ = nullptr;
  delete edit;
}

void TQuorParams::CreateWnd() {
  TPanel::CreateWnd();
  ArrangeControls();
  SetCaption("");
}

void TQuorParams::Resize() {
  TPanel::Resize();
  ArrangeControls();
}

// Choosing the same function again keeps the arguments typed so far. Another one empties the
// boxes, and OnFunctionChange goes out only after the new call text is built, so a listener can
// read Expression at once.
void TQuorParams::SetSelectedFunction(TQuorSymbol value) {
  if (value == selectedFunction_) return;
  selectedFunction_ = value;
  UpdateParams();
  emit OnFunctionChange();
}

std::string TQuorParams::Expression() const { return edit_ ? edit_->Text() : std::string(); }

QString TQuorParams::QExpression() const { return edit_ ? edit_->text() : QString(); }

void TQuorParams::SetQExpression(const QString& value) { SetExpression(FromQString(value)); }

// Changes the call text alone: the boxes are not filled from it, and the next BuildExpression
// writes over it.
void TQuorParams::SetExpression(const std::string& value) {
  if (edit_) edit_->SetText(value);
}

void TQuorParams::SetSubBtnVisible(bool value) {
  if (value == subBtnVisible_) return;
  subBtnVisible_ = value;
  ArrangeControls();
}

void TQuorParams::SetLabelsVisible(bool value) {
  if (value == labelsVisible_) return;
  labelsVisible_ = value;
  ArrangeControls();
}

void TQuorParams::SetDistance(int value) {
  if (value == distance_) return;
  distance_ = value;
  ArrangeControls();
}

// Deals the parameter names, parted by '|', out to the labels. "Text|Count" gives label 0 "Text"
// and leaves "Count"; with no bar left, label 1 takes "Count" and the later labels get empty
// captions.
void TQuorParams::UpdateParams() {
  TDefFun row;
  GetFunctionByCode(selectedFunction_, row);
  std::string names = row.ParamNames;
  for (int i = 0; i < kMaxParams; ++i) {
    boxes_[i]->SetText("");
    boxes_[i]->SetItemIndex(-1);
    const size_t bar = names.find('|');
    if (bar == std::string::npos) {
      labels_[i]->SetCaption(names);
      names.clear();
    } else {
      labels_[i]->SetCaption(names.substr(0, bar));
      names.erase(0, bar + 1);
    }
  }
  BuildExpression();
  ArrangeControls();
}

// Turns a box into argument text: a chosen item through the number stored with it, typed text as
// it stands or as a text literal. An empty result makes BuildExpression skip the operand or use
// the default.
std::string TQuorParams::ParamValue(int rowIndex, char letter) const {
  const TQuorCombo* box = boxes_.at(rowIndex);
  TQuor* quor = quor_.Get();
  std::string value;
  const int selected = box->ItemIndex();
  if (selected < 0) {
    value = box->Text();
  } else {
    if (!quor) return {};
    const int tag = box->Items().Objects(selected);
    // Fields and variables share one number range, variables from kVariableItemTag on. The counts
    // are checked because the list may be older than the present fields and variables.
    if (tag >= kVariableItemTag) {
      const int index = tag - kVariableItemTag;
      if (index < quor->VariableCount()) value = quor->VariableName(index);
    } else if (TDataSet* data = quor->DataSet(); data && tag >= 0 && tag < data->FieldCount()) {
      value = FieldReference(data->Fields(tag)->FieldName(), quor);
    }
  }
  // Typed text is quoted for a text letter unless it names a variable or a field or came from the
  // nested dialog (tag 1). For S, Smith becomes a literal, but stays bare when a field is called
  // Smith. With no data set to ask, it stays as typed.
  if (box->Tag() == 0 && selected < 0 && IsTextLetter(letter) && quor &&
      quor->VariableIndex(box->Text()) == -1 && quor->DataSet() &&
      !quor->DataSet()->FindField(box->Text()))
    value = TextLiteral(value);
  return value;
}

// An operator with one argument goes in front of it; others stand between the non-empty values, so
// A, an empty box and B give A + B. Other functions take brackets and defaults: f with letters N
// and B, 5 typed and the second box empty, gives f(5,True); without letters the bare name is left.
void TQuorParams::BuildExpression() {
  TDefFun row;
  GetFunctionByCode(selectedFunction_, row);
  const std::string& letters = row.Args;
  const auto letterAt = [&](size_t pos) { return pos < letters.size() ? letters[pos] : '\0'; };
  std::string text = row.Name;
  if (BuildsInfix(row)) {
    if (letters.size() == 1) {
      text = row.Name + " " + ParamValue(0, letters[0]);
    } else {
      text.clear();
      for (int i = 0; i < kMaxParams; ++i) {
        const std::string value = ParamValue(i, letterAt(i));
        if (value.empty()) continue;
        if (!text.empty()) text += " " + row.Name + " ";
        text += value;
      }
    }
  } else {
    for (size_t pos = 0; pos < letters.size() && pos < kMaxParams; ++pos) {
      if (pos == 0) text += "(";
      std::string value = ParamValue(static_cast<int>(pos), letters[pos]);
      if (value.empty()) value = DefaultOfLetter(letters[pos]);
      text += value;
      text += pos + 1 == letters.size() ? ")" : ",";
    }
  }
  if (edit_) edit_->SetText(text);
}

// Places all rows, then shows one for each argument letter. At width 315 and distance 2, with
// labels and buttons on, a label takes 2 to 107, the button the next 20, and the box starts at
// 127, 186 wide. A column switched off leaves its room to the box.
void TQuorParams::ArrangeControls() {
  if (!edit_) return;
  TDefFun row;
  GetFunctionByCode(selectedFunction_, row);
  const int n = static_cast<int>(row.Args.size());
  const int d = distance_;
  const int width = Width();
  int y = d;
  if (edit_->Visible()) {
    edit_->setGeometry(d, y, width - 2 * d, edit_->Height());
    y += edit_->Height() + 3;
  }
  for (int i = 0; i < kMaxParams; ++i) {
    int x = d;
    if (labelsVisible_) {
      labels_[i]->setGeometry(x, y, width / 3, labels_[i]->Height());
      x += width / 3;
    }
    if (subBtnVisible_) {
      buttons_[i]->setGeometry(x, y, 20, 20);
      x += 20;
    }
    boxes_[i]->setGeometry(x, y, width - d - x, boxes_[i]->Height());
    buttons_[i]->SetVisible(subBtnVisible_ && i < n);
    labels_[i]->SetVisible(labelsVisible_ && i < n);
    boxes_[i]->SetVisible(i < n);
    y += boxes_[i]->Height();
  }
}

// A nested call edited by hand counts as typed text again, which ParamValue may quote.
void TQuorParams::ChangeStep(TQuorCombo* box) {
  box->SetTag(0);
  BuildExpression();
}

// Refilled whenever the box is entered, to follow the present fields and variables. The stored
// index leads back to the field, as the shown text may be a display label. Without an active data
// set the old list stays.
void TQuorParams::ListFillingStep(TQuorCombo* box) {
  HandleNeeded();
  TQuor* quor = quor_.Get();
  TDataSet* data = quor ? quor->DataSet() : nullptr;
  if (!data || !data->Active()) return;
  TItemList& items = box->Items();
  TItemListUpdate update(items);
  items.Clear();
  for (int i = 0; i < data->FieldCount(); ++i) {
    const TField* field = data->Fields(i);
    items.Add(listStyle_ == lsFieldLabels ? field->DisplayLabel() : field->FieldName(), i);
  }
  for (int i = 0; i < quor->VariableCount(); ++i)
    items.Add(quor->VariableName(i), kVariableItemTag + i);
}

// A handler of OnSubfunction can clear dialog to take over the step. An empty answer, as after
// Cancel, leaves the box as it was.
void TQuorParams::NestedFunctionStep(int row) {
  TQuorCombo* box = boxes_.at(row);
  bool dialog = true;
  emit OnSubfunction(box, dialog);
  if (!dialog) return;
  const std::string call = ShowSubFunctionDialog(nestLevel_, quor_.Get(), HelpContext());
  if (call.empty()) return;
  box->SetText(call);
  // Set after the text: a change event from SetText would run ChangeStep, which clears the tag,
  // and the call could then be quoted as text.
  box->SetTag(1);
  BuildExpression();
}

std::string TQuorParams::ShowSubFunctionDialog(int level, TQuor* quor, int helpContext) {
  std::string result;
  // The dialog belongs to the window the parameters are in: it opens centred over it, in
  // its font, as the window's own dialogs do.
  QWidget* owner = window();
  auto form = std::make_unique<TSubFunctionFmt>(owner);
  form->setFont(owner->font());
  form->AR()->SetNestLevel(level + 1);
  form->SetCaption(PickerText(SNestedFunction) + " (" + std::to_string(form->AR()->NestLevel()) +
                   ")");
  form->AR()->SetQuor(quor);
  form->HelpButton()->SetHelpContext(helpContext);
  form->HelpButton()->SetVisible(helpContext != 0);
  // Shifts the form by the distance between the two centres: with the owner's at (500, 400), the
  // form's at (350, 180) and its position (200, 9), it goes to (350, 229).
  form->move(owner->frameGeometry().center() - form->frameGeometry().center() + form->pos());
  if (form->ShowModal() == mrOk) result = form->AR()->Expression();
  return result;
}

}  // namespace quor
