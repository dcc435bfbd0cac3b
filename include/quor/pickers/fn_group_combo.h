// SPDX-License-Identifier: MIT
#pragma once

// A drop-down list of the ten function groups. FunctionType is the selected group; writing
// it selects that group's item (no event), and a group no item carries changes nothing.

#include <QStringList>

#include <quor/catalogue/symbols.h>
#include <quor/export.h>
#include <quor/ui/combo_box.h>

namespace quor {

// The item model the box shows; internal to the library.
class TFnGroupModel;

class QUOR_EXPORT TQuorFnGroupCombo : public TComboBox {
  Q_OBJECT
  Q_PROPERTY(QStringList Items READ ItemTexts STORED false)
  Q_PROPERTY(quor::TFnType FunctionType READ FunctionType WRITE SetFunctionType)

 public:
  explicit TQuorFnGroupCombo(QWidget* parent = nullptr);

  TFnType FunctionType() const;
  void SetFunctionType(TFnType value);
  QStringList ItemTexts() const;
  // The groups it lists.
  const TFnGroupModel& Model() const { return *model_; }

 protected:
  // A list-only box filled with the groups, "All functions" selected.
  void CreateWnd() override;

 private:
  TFnGroupModel* model_;
};

}  // namespace quor
