// SPDX-License-Identifier: MIT
#pragma once

// A list box of the functions of one group. FunctionType is the listed group, kept by the
// control: writing another group refills the list, selects its first function and raises
// OnClick as a user's click would. SelectedFunction is the function of the selected item;
// writing it switches to the function's group when needed and selects it without an
// event of its own. The listed group is fnNone until the window is created, which makes it
// fnString without touching the items.

#include <QStringList>

#include <quor/catalogue/symbols.h>
#include <quor/export.h>
#include <quor/ui/list_box.h>

namespace quor {

// The item model the box shows; internal to the library.
class TFnListModel;

class QUOR_EXPORT TQuorFnListBox : public TListBox {
  Q_OBJECT
  Q_PROPERTY(QStringList Items READ ItemTexts STORED false)
  Q_PROPERTY(quor::TQuorSymbol SelectedFunction READ SelectedFunction WRITE SetSelectedFunction)
  Q_PROPERTY(quor::TFnType FunctionType READ FunctionType WRITE SetFunctionType)

 public:
  explicit TQuorFnListBox(QWidget* parent = nullptr);

  TQuorSymbol SelectedFunction() const;
  void SetSelectedFunction(TQuorSymbol value);
  TFnType FunctionType() const { return functionType_; }
  void SetFunctionType(TFnType value);
  QStringList ItemTexts() const;
  // The functions it lists.
  const TFnListModel& Model() const { return *model_; }

 protected:
  void CreateWnd() override;

 private:
  TFnType functionType_ = fnNone;
  TFnListModel* model_;
};

}  // namespace quor
