// SPDX-License-Identifier: MIT
#pragma once

// The nested-function dialog: a function panel over a parameter editor of its own, with
// OK, Cancel and Help buttons. Every function chosen in the panel goes to the editor; the
// editor's call text is the dialog's answer when it closes with OK.

#include "ui/form.h"

namespace quor {

class TQuorFnPanel;
class TQuorParams;

class TSubFunctionFmt : public TForm {
  Q_OBJECT

 public:
  explicit TSubFunctionFmt(QWidget* parent = nullptr);

  TQuorFnPanel* FN() const { return fn_; }
  TQuorParams* AR() const { return ar_; }
  TBitBtn* OkButton() const { return okButton_; }
  TBitBtn* CancelButton() const { return cancelButton_; }
  TBitBtn* HelpButton() const { return helpButton_; }

  void FNFunctionChange();

 protected:
  // The panel opens on "All functions"; its function list then lists them all, with none
  // chosen, so that the user can pick one at once.
  void showEvent(QShowEvent* event) override;

 private:
  TQuorFnPanel* fn_ = nullptr;
  TQuorParams* ar_ = nullptr;
  TBitBtn* okButton_ = nullptr;
  TBitBtn* cancelButton_ = nullptr;
  TBitBtn* helpButton_ = nullptr;
};

}  // namespace quor
