// SPDX-License-Identifier: MIT
#pragma once

// The platform's form shown modally, and its bitmap buttons. A form's ShowModal runs a
// nested message loop until ModalResult is set (by code or by a button that carries a
// modal result) or the user closes the window, which counts as Cancel.

#include <QDialog>
#include <QPushButton>
#include <functional>
#include <string>

#include "ui/control.h"

namespace quor {

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };
enum TFormBorderStyle : uint8_t { bsSizeable, bsDialog };

class TForm : public QDialog, public TControl {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
  Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult STORED false)

 public:
  explicit TForm(QWidget* parent = nullptr);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  int ClientWidth() const { return width(); }
  int ClientHeight() const { return height(); }
  void SetClientSize(int width, int height) { resize(width, height); }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  // bsDialog: a fixed frame without minimise, maximise or close icons.
  void SetBorderStyle(TFormBorderStyle style);

  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int modalResult_ = mrNone;
  TFormBorderStyle borderStyle_ = bsSizeable;
};

enum TBitBtnKind : uint8_t { bkCustom, bkOK, bkCancel, bkHelp };

class TBitBtn : public QPushButton, public TControl {
  Q_OBJECT
  Q_PROPERTY(quor::TBitBtnKind Kind READ Kind WRITE SetKind)
  Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
  Q_PROPERTY(QString Caption READ text WRITE setText)

 public:
  explicit TBitBtn(QWidget* parent = nullptr);

  TBitBtnKind Kind() const { return kind_; }
  // Sets caption, glyph, modal result and default/cancel role of the kind.
  void SetKind(TBitBtnKind kind);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // Presses the button as the user does.
  void Click();

 Q_SIGNALS:
  void OnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Clicked();

  TBitBtnKind kind_ = bkCustom;
  int modalResult_ = mrNone;
};

// What a Help button does with its help topic. The library has no help system of its
// own; an application installs one here (nothing happens without it).
void SetHelpHandler(std::function<void(int helpContext)> handler);
void ShowHelpContext(int helpContext);

}  // namespace quor
