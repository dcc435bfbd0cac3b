// SPDX-License-Identifier: MIT
#pragma once

// A drop-down list of the functions of one group; behaves as TQuorFnListBox, except that
// its window-creation default group is fnAll and that a box listing fnAll keeps its list
// when SelectedFunction is written (it already holds every function).

#include <QStringList>

#include <quor/catalogue/symbols.h>
#include <quor/export.h>
#include <quor/ui/combo_box.h>

namespace quor {

// The item model the box shows; internal to the library.
class TFnListModel;

class QUOR_EXPORT TQuorFnComboBox : public TComboBox {
  Q_OBJECT
  Q_PROPERTY(QStringList Items READ ItemTexts STORED false)
  Q_PROPERTY(quor::TQuorSymbol SelectedFunction READ SelectedFunction WRITE SetSelectedFunction)
  Q_PROPERTY(quor::TFnType FunctionType READ FunctionType WRITE SetFunctionType)

 public:
  explicit TQuorFnComboBox(QWidget* parent = nullptr);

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
