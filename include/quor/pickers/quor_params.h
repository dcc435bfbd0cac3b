// SPDX-License-Identifier: MIT
#pragma once

// The parameter editor: turns the function in SelectedFunction into the text of a call.
// Above, the call-text box (Expression, which the user may also edit by hand); under it
// one row per parameter, at most six: a caption with the parameter's name, a button that
// opens the nested-function dialog and an editable box in which the user types a constant
// or picks a field of the linked TQuor's dataset or one of its variables. Every change of
// a box rebuilds the call text.
//
// A typed text parameter is quoted unless it names a field or a variable of the linked
// TQuor (and only when that TQuor has a dataset); a nested call put into a box by the
// dialog is never quoted. Empty parameters take the default of their argument letter.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <quor/catalogue/symbols.h>
#include <quor/engine/quor.h>
#include <quor/export.h>
#include <quor/rtl/component.h>
#include <quor/ui/panel.h>

namespace quor {

class TComboBox;
class TQuorCombo;
class TQuorEdit;
class TQuorLabel;
class TSpeedButton;

// What the items of a parameter box show for a field.
enum TListStyle : uint8_t { lsFieldNames, lsFieldLabels };

// Tag of a variable's item: this plus the variable's index (fields carry their position).
inline constexpr int kVariableItemTag = 1000000;
inline constexpr int kMaxParams = 6;

class QUOR_EXPORT TQuorParams : public TPanel {
  Q_OBJECT
  Q_PROPERTY(quor::TQuor* Quor READ Quor WRITE SetQuor)
  Q_PROPERTY(quor::TQuorSymbol SelectedFunction READ SelectedFunction WRITE SetSelectedFunction)
  Q_PROPERTY(QString Expression READ QExpression WRITE SetQExpression NOTIFY ExpressionChanged)
  Q_PROPERTY(bool SubBtnVisible READ SubBtnVisible WRITE SetSubBtnVisible)
  Q_PROPERTY(bool LabelsVisible READ LabelsVisible WRITE SetLabelsVisible)
  Q_PROPERTY(int Distance READ Distance WRITE SetDistance)
  Q_PROPERTY(quor::TListStyle ListStyle READ ListStyle WRITE SetListStyle)

 public:
  explicit TQuorParams(QWidget* parent = nullptr);
  ~TQuorParams() override;

  TQuor* Quor() const { return quor_.Get(); }
  void SetQuor(TQuor* quor) { quor_.Set(quor); }
  TQuorSymbol SelectedFunction() const { return selectedFunction_; }
  // A new function relabels the rows, empties the boxes, rebuilds the call text and then
  // raises OnFunctionChange.
  void SetSelectedFunction(TQuorSymbol value);
  // The call-text box's text; writing it touches no row and parses nothing.
  std::string Expression() const;
  void SetExpression(const std::string& value);
  QString QExpression() const;
  void SetQExpression(const QString& value);
  bool SubBtnVisible() const { return subBtnVisible_; }
  void SetSubBtnVisible(bool value);
  bool LabelsVisible() const { return labelsVisible_; }
  void SetLabelsVisible(bool value);
  int Distance() const { return distance_; }
  void SetDistance(int value);
  // Takes effect the next time a box is entered.
  TListStyle ListStyle() const { return listStyle_; }
  void SetListStyle(TListStyle value) { listStyle_ = value; }
  // Nesting depth: 1 for an editor on a form, 2 in the first nested-function dialog, ...
  int NestLevel() const { return nestLevel_; }
  void SetNestLevel(int level) { nestLevel_ = level; }

  void UpdateParams();
  void BuildExpression();
  void ArrangeControls();
  // The text row `row` contributes for the argument letter (0 when the row has none).
  std::string ParamValue(int row, char letter) const;

  // Runs the nested-function dialog; the call text chosen in it, or empty text when the
  // user cancelled or chose nothing.
  virtual std::string ShowSubFunctionDialog(int level, TQuor* quor, int helpContext);

  // The children of row `row` (0 to 5) and the call-text box.
  TQuorLabel* RowLabel(int row) const { return labels_.at(row); }
  TSpeedButton* RowButton(int row) const { return buttons_.at(row); }
  TQuorCombo* RowBox(int row) const { return boxes_.at(row); }
  TQuorEdit* CallTextBox() const { return edit_; }

 Q_SIGNALS:
  // After a new function was chosen and its rows and call text were rebuilt.
  void OnFunctionChange();
  // Before the nested-function dialog of a row's box opens: a receiver clears `dialog` to
  // stop it, or shows a dialog of its own.
  void OnSubfunction(quor::TComboBox* paramBox, bool& dialog);
  // The call-text box's text changed.
  void ExpressionChanged();

 protected:
  void CreateWnd() override;
  void Resize() override;

 private:
  void ChangeStep(TQuorCombo* box);
  void ListFillingStep(TQuorCombo* box);
  void NestedFunctionStep(int row);

  TQuorSymbol selectedFunction_ = esNone;
  ComponentRef<TQuor> quor_;
  bool subBtnVisible_ = true;
  bool labelsVisible_ = true;
  int distance_ = 2;
  TListStyle listStyle_ = lsFieldNames;
  std::array<TQuorLabel*, kMaxParams> labels_{};
  std::array<TSpeedButton*, kMaxParams> buttons_{};
  std::array<TQuorCombo*, kMaxParams> boxes_{};
  TQuorEdit* edit_ = nullptr;
  int nestLevel_ = 1;
};

}  // namespace quor
