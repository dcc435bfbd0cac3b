// SPDX-License-Identifier: MIT
#pragma once

// The platform's one-line edit box. OnChange follows every change of the text, typed or
// written by code, as the platform's edit notifies it.

#include <QLineEdit>
#include <string>

#include <quor/export.h>
#include <quor/ui/control.h>

namespace quor {

class QUOR_EXPORT TCustomEdit : public QLineEdit, public TControl {
  Q_OBJECT
  Q_PROPERTY(QString Text READ text WRITE setText NOTIFY OnChange)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  explicit TCustomEdit(QWidget* parent = nullptr);

  std::string Text() const;
  void SetText(const std::string& text);

 Q_SIGNALS:
  // Every change of the text, typed or written by code.
  void OnChange();
  // The focus came or went (not counting popups and window switches).
  void OnEnter();
  void OnExit();

 protected:
  virtual void Change();

  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace quor
