// SPDX-License-Identifier: MIT
#include "ui/form.h"

#include <QStyle>

#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

namespace {
// Runs forms as modal dialogs that end with an integer result, and provides the buttons that
// supply it. A click reaches TBitBtn::Clicked, which passes the button's result to the enclosing
// TForm; SetModalResult then closes the form and ShowModal returns the stored value. Help requests
// go to one application-wide handler.
std::function<void(int)>& HelpHandler() {
  static std::function<void(int)> handler;
  return handler;
}
}  // namespace

void SetHelpHandler(std::function<void(int)> handler) { HelpHandler() = std::move(handler); }

void ShowHelpContext(int helpContext) {
  if (HelpHandler()) HelpHandler()(helpContext);
}

TForm::TForm(QWidget* parent) : QDialog(parent), TControl(this) {}

std::string TForm::Caption() const { return FromQString(windowTitle()); }

void TForm::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

// Qt hides a visible window when its flags change, so the style belongs before the form is shown.
void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  if (style == bsDialog)
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  else
    setWindowFlags(Qt::Window);
}

int TForm::ShowModal() {
  // Clears the result of an earlier run, and also one set before the call. For bsDialog the
  // current size is then frozen, so it must be final by now.
  modalResult_ = mrNone;
  if (borderStyle_ == bsDialog) setFixedSize(size());
  exec();
  return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  // Setting mrNone only stores it and leaves the form open.
  if (result != mrNone && isVisible()) done(result);
}

void TForm::reject() {
  modalResult_ = mrCancel;
  QDialog::reject();
}

void TForm::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QDialog::showEvent(event);
}

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent), TControl(this) {
  resize(75, 25);
  // Otherwise a dialog treats its push buttons as candidates for the Enter key; here SetKind gives
  // that role to bkOK.
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { GuardEvent([this] { Clicked(); }); });
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  setDefault(false);
  switch (kind) {
    case bkOK:
      setText(QStringLiteral("&OK"));
      setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
      modalResult_ = mrOk;
      setDefault(true);
      break;
    case bkCancel:
      setText(QStringLiteral("&Cancel"));
      setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
      modalResult_ = mrCancel;
      break;
    case bkHelp:
      setText(QStringLiteral("&Help"));
      setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
      modalResult_ = mrNone;
      break;
    case bkCustom:
      // Caption, icon and modal result stay as they were; only the default role is gone.
      break;
  }
}

std::string TBitBtn::Caption() const { return FromQString(text()); }

void TBitBtn::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

void TBitBtn::Click() { click(); }

void TBitBtn::Clicked() {
  // Comes first so that a handler can still change ModalResult, which is read below. If the
  // handler throws, the form stays open.
  emit OnClick();
  if (kind_ == bkHelp) ShowHelpContext(HelpContext());
  if (modalResult_ != mrNone)
    if (auto* form = dynamic_cast<TForm*>(window())) form->SetModalResult(modalResult_);
}

void TBitBtn::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QPushButton::showEvent(event);
}

}  // namespace quor
