// SPDX-License-Identifier: MIT
#include "pickers/sub_function_form.h"

#include "pickers/fn_list_box.h"
#include "pickers/fn_panel.h"
#include "pickers/quor_params.h"

namespace quor {

TSubFunctionFmt::TSubFunctionFmt(QWidget* parent) : TForm(parent) {
  SetBorderStyle(bsDialog);
  move(200, 9);
  SetClientSize(313, 341);

  // Built as the form file reads: each component's properties first, its events last.
  fn_ = new TQuorFnPanel(this);
  fn_->setObjectName(QStringLiteral("FN"));
  fn_->SetBounds(0, 0, 315, 150);
  fn_->SetCaption(" ");
  fn_->SetFunctionType(fnAll);
  fn_->SetSelectedFunction(esNone);

  ar_ = new TQuorParams(this);
  ar_->setObjectName(QStringLiteral("AR"));
  ar_->SetBounds(0, 152, 315, 155);
  ar_->SetSelectedFunction(esNone);
  ar_->SetSubBtnVisible(true);
  ar_->SetLabelsVisible(true);
  ar_->SetDistance(2);

  okButton_ = new TBitBtn(this);
  okButton_->setObjectName(QStringLiteral("BitBtn1"));
  okButton_->SetBounds(0, 312, 75, 25);
  okButton_->SetKind(bkOK);
  okButton_->SetCaption("&OK");

  cancelButton_ = new TBitBtn(this);
  cancelButton_->setObjectName(QStringLiteral("BitBtn2"));
  cancelButton_->SetBounds(80, 312, 75, 25);
  cancelButton_->SetKind(bkCancel);
  cancelButton_->SetCaption("&Cancel");

  helpButton_ = new TBitBtn(this);
  helpButton_->setObjectName(QStringLiteral("HelpBtn"));
  helpButton_->SetBounds(160, 312, 75, 25);
  helpButton_->SetKind(bkHelp);

  connect(fn_, &TQuorFnPanel::OnFunctionChange, this, &TSubFunctionFmt::FNFunctionChange);

  // Tab order: OK, Cancel, the panel, the editor, Help.
  setTabOrder(okButton_, cancelButton_);
  setTabOrder(cancelButton_, fn_);
  setTabOrder(fn_, ar_);
  setTabOrder(ar_, helpButton_);
}

void TSubFunctionFmt::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  TQuorFnListBox* list = fn_->FunctionList();
  if (list->Items().Count() > 0) return;
  // Filling the list chooses its first function; the dialog starts with none chosen.
  const QSignalBlocker quiet(list);
  list->SetFunctionType(fn_->FunctionType());
  list->SetItemIndex(-1);
}

void TSubFunctionFmt::FNFunctionChange() { ar_->SetSelectedFunction(fn_->SelectedFunction()); }

}  // namespace quor
