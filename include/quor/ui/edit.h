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
  Q_PROPERTY(std::string Text READ Text WRITE SetText)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  explicit TCustomEdit(QWidget* parent = nullptr);

  std::string Text() const;
  void SetText(const std::string& text);

  TNotifyEvent OnChange;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  virtual void Change();

  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
};

}  // namespace quor
