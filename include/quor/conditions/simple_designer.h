// SPDX-License-Identifier: MIT
#pragma once

// TQuorSimpleDesigner: a grid in which a user composes a filter condition row by row.
// Each row compares a dataset field with a value or another field and is joined to the
// rows above by a connective:
//
//   column 0 connective | column 1 field | column 2 operator | column 3 value
//
// An in-cell editor (a panel holding the combo box "SimpleQuorCombo") sits over the
// selected cell and offers the column's list: connectives, the fields of the linked
// TQuor's dataset, the operators that suit the row's field, and the field names or the
// distinct values of the row's field. After every edit the designer rebuilds the
// condition text into Expression and raises OnQuorChange; it compiles nothing itself.
// Rows that are not completely filled are painted in BadRowColor and take no part.

#include <QColor>
#include <string>

#include <quor/export.h>
#include <quor/engine/quor.h>
#include <quor/rtl/component.h>
#include <quor/ui/combo_box.h>
#include <quor/ui/panel.h>
#include <quor/ui/string_grid.h>

namespace quor {

// The designer's words.
inline constexpr const char* SQuorAnd = "And";
inline constexpr const char* SQuorOr = "Or";
inline constexpr const char* SQuorNot = "not";
inline constexpr const char* SQuorNotAnd = "not And";
inline constexpr const char* SQuorNotOr = "not Or";
inline constexpr const char* SQuorTrue = "True";
inline constexpr const char* SQuorFalse = "False";
inline constexpr const char* SQuorConditionError =
    QT_TRANSLATE_NOOP("quor::Conditions", "Error in condition ...");

// The screen cursor shown while the values of a field are read.
inline constexpr int crSQLWait = -17;

class QUOR_EXPORT TQuorSimpleDesigner : public TStringGrid {
  Q_OBJECT
  Q_PROPERTY(QString Expression READ QExpression NOTIFY OnQuorChange)
  Q_PROPERTY(QColor BadRowColor READ BadRowColor WRITE SetBadRowColor)
  Q_PROPERTY(bool SecondArgIsValue READ SecondArgIsValue WRITE SetSecondArgIsValue)
  Q_PROPERTY(bool AllowFileFunctions READ AllowFileFunctions WRITE SetAllowFileFunctions)

 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 20;

  explicit TQuorSimpleDesigner(QWidget* parent = nullptr);
  ~TQuorSimpleDesigner() override;

  // The linked component; its DataSet supplies fields, types and values. Dropped (and
  // every cell emptied) when the component is destroyed.
  TQuor* Quor() const { return quor_.Get(); }
  void SetQuor(TQuor* quor);
  // Background of rows that are not complete; RGB (255, 207, 207) at first.
  QColor BadRowColor() const { return badRowColor_; }
  void SetBadRowColor(const QColor& color);
  // "Error in condition ..." and the error's message when the last rebuild failed (in
  // practice the owner's compile in OnQuorChange), empty when it went through.
  const std::string& ConditionError() const { return conditionError_; }
  // The condition text built last.
  const std::string& Expression() const { return expression_; }
  QString QExpression() const;
  // What the value column offers: false, field names; true, the row's distinct values.
  bool SecondArgIsValue() const { return secondArgIsValue_; }
  void SetSecondArgIsValue(bool value) { secondArgIsValue_ = value; }
  // Whether the condition built may call the functions with files, disks and the system
  // (a value cell of a number field is written as typed), as TQuor::SetAllowFileFunctions
  // sets it: true at first. Off, a condition that calls them is refused before
  // OnQuorChange: ConditionError tells the compile error, Expression keeps the text.
  bool AllowFileFunctions() const { return allowFileFunctions_; }
  void SetAllowFileFunctions(bool allow) { allowFileFunctions_ = allow; }

  // Runs on every change of the in-cell editor's text: writes it into the editor's cell,
  // rebuilds Expression and raises OnQuorChange. An owner that filled cells by program
  // calls it to rebuild.
  void ComboChange(QObject* sender);

  // Whether a row is complete: every cell filled (the first row's connective is optional)
  // or, below the first row, every cell empty. A later row with a single filled cell
  // receives "and" as its connective.
  bool RowIsGood(int row);
  // RowIsGood's answer without writing the connective.
  bool RowIsComplete(int row) const;
  // The condition text of one row; empty for rows that take no part.
  std::string RowCondition(int row);
  // The condition of all rows joined by their connectives.
  std::string BuildExpression();

  // The end of loading: places the editor on the first cell and hides it. Runs by itself
  // when the designer is first shown, unless the owner ran it before.
  void Loaded();

  // The in-cell editor and the cell it was last placed on (-1, -1 before the first).
  TPanel* EditorPanel() const { return panel_; }
  TComboBox* EditorCombo() const { return combo_; }
  int EditorCol() const { return editorCol_; }
  int EditorRow() const { return editorRow_; }

 Q_SIGNALS:
  // Raised after every edit, once Expression has been rebuilt.
  void OnQuorChange();
  // Raised when ConditionError changes, so the owner can show it; no box is opened.
  void OnConditionError();

 protected:
  bool SelectCell(int col, int row) override;
  void DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                const TGridDrawState& state) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SetConditionError(const std::string& message);
  void FillConnectives();
  void FillFields();
  void FillOperators();
  void FillValues();
  TDataSet* LinkedDataSet() const;
  TField* RowField(int row) const;  // the field named in column 1 of a row, or none
  void QuorRemoved();

  ComponentRef<TQuor> quor_;
  QColor badRowColor_{255, 207, 207};
  std::string expression_;
  std::string conditionError_;
  bool secondArgIsValue_ = false;
  bool allowFileFunctions_ = true;
  bool loaded_ = false;
  bool writing_ = false;  // ComboChange is writing the editor's text into its cell
  int editorCol_ = -1;
  int editorRow_ = -1;
  TPanel* panel_ = nullptr;
  TComboBox* combo_ = nullptr;
};

}  // namespace quor
