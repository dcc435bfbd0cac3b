// SPDX-License-Identifier: MIT
#include "conditions/conditions_texts.h"
#include "conditions/safe_compile.h"
#include "conditions/simple_designer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <exception>
#include <unordered_set>
#include <vector>

#include "conditions/condition_text.h"
#include "db/dataset.h"
#include "rtl/platform.h"
#include "ui/qt_text.h"

namespace quor {

namespace {

// How a row over a field of some type is offered and written.
enum class RowForm { None, Text, Plain, Date, Boolean };

struct FieldKind {
  bool listed;                           // offered in the field and value columns
  std::vector<const char*> operators;    // offered in the operator column
  RowForm form;
};

const FieldKind& KindOf(TFieldType type) {
  static const FieldKind kText{true, {"=", "=*", "?"}, RowForm::Text};
  static const FieldKind kNumber{true, {"=", ">", ">=", "<", "<=", "<>"}, RowForm::Plain};
  static const FieldKind kBoolean{true, {SQuorTrue, SQuorFalse}, RowForm::Boolean};
  static const FieldKind kDate{true, {"=", ">", ">=", "<", "<=", "<>"}, RowForm::Date};
  static const FieldKind kBcd{false, {}, RowForm::Text};
  static const FieldKind kOther{false, {}, RowForm::None};
  switch (type) {
    case TFieldType::ftString: return kText;
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftWord:
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftAutoInc:
      return kNumber;
    case TFieldType::ftBoolean: return kBoolean;
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime:
      return kDate;
    case TFieldType::ftBCD: return kBcd;
    default: return kOther;
  }
}

bool IsTruthWord(const std::string& text) { return text == SQuorTrue || text == SQuorFalse; }

// The column widths, in pixels.
constexpr int kColWidths[TQuorSimpleDesigner::kColumns] = {30, 100, 50, 100};
// The height the editor's combo box is asked for; on this toolkit it sizes the list.
constexpr int kDroppedHeight = 200;

}  // namespace

TQuorSimpleDesigner::TQuorSimpleDesigner(QWidget* parent) : TStringGrid(parent) {
  // The in-cell editor lives on the grid's client area, hidden until a cell is chosen.
  panel_ = new TPanel(ClientWidget());
  panel_->SetBevelOuter(bvNone);
  panel_->hide();
  combo_ = new TComboBox(panel_);
  combo_->setObjectName(QStringLiteral("SimpleQuorCombo"));
  combo_->SetStyle(csDropDown);
  combo_->setFrame(false);  // flat
  connect(combo_, &TComboBox::OnChange, this, [this] { ComboChange(combo_); });

  SetColCount(kColumns);
  SetRowCount(kRows);
  SetFixedCols(0);
  SetFixedRows(0);
  for (int col = 0; col < kColumns; ++col) SetColWidths(col, kColWidths[col]);
  SetDefaultRowHeight(combo_->sizeHint().height());
  SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
  SetWidth(305);

  quor_.SetOnRemoved([](void* self) { static_cast<TQuorSimpleDesigner*>(self)->QuorRemoved(); },
                     this);

  // The editor shows its cell. When the owner writes that cell by program, the editor
  // takes the new text; otherwise the next ComboChange, which writes the editor's text
  // into its cell, would put the old text back over the owner's.
  connect(model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            if (writing_ || editorRow_ < 0) return;
            if (editorRow_ < topLeft.row() || editorRow_ > bottomRight.row() ||
                editorCol_ < topLeft.column() || editorCol_ > bottomRight.column())
              return;
            const std::string text = Cells(editorCol_, editorRow_);
            if (combo_->Text() != text) combo_->SetText(text);
          });
}

TQuorSimpleDesigner::~TQuorSimpleDesigner() {
  // The grid's model outlives this part of the object for a moment.
  disconnect(model(), nullptr, this, nullptr);
}

// --- properties -------------------------------------------------------------------------

void TQuorSimpleDesigner::SetQuor(TQuor* quor) {
  if (quor == quor_.Get()) return;
  quor_.Set(quor);
  // The open list should reflect the new dataset.
  SelectCell(Col(), Row());
}

void TQuorSimpleDesigner::QuorRemoved() {
  // As setting Quor to none (the link is already cleared), then every cell is emptied.
  SelectCell(Col(), Row());
  for (int row = 0; row < RowCount(); ++row)
    for (int col = 0; col < ColCount(); ++col) SetCells(col, row, std::string());
}

void TQuorSimpleDesigner::SetBadRowColor(const QColor& color) {
  if (color == badRowColor_) return;
  badRowColor_ = color;
  InvalidateGrid();
}

TDataSet* TQuorSimpleDesigner::LinkedDataSet() const {
  return quor_ ? quor_->DataSet() : nullptr;
}

TField* TQuorSimpleDesigner::RowField(int row) const {
  TDataSet* ds = LinkedDataSet();
  return ds ? ds->FindField(Cells(1, row)) : nullptr;
}

// --- the in-cell editor -----------------------------------------------------------------

bool TQuorSimpleDesigner::SelectCell(int col, int row) {
  const bool result = TStringGrid::SelectCell(col, row);
  editorCol_ = col;
  editorRow_ = row;

  panel_->hide();
  const QRect cell = CellRect(col, row);
  panel_->SetBounds(cell.left(), cell.top(), cell.width() + 2, cell.height() + 2);
  combo_->SetBounds(0, 0, panel_->Width(), panel_->Height());
  combo_->setMaxVisibleItems(std::max(1, kDroppedHeight / std::max(1, DefaultRowHeight())));

  switch (col) {
    case 0: FillConnectives(); break;
    case 1: FillFields(); break;
    case 2: FillOperators(); break;
    case 3: secondArgIsValue_ ? FillValues() : FillFields(); break;
    default: combo_->Items().Clear(); break;
  }
  combo_->SetText(Cells(col, row));
  panel_->show();
  return result;
}

void TQuorSimpleDesigner::FillConnectives() {
  TItemList& items = combo_->Items();
  TItemListUpdate update(items);
  items.Clear();
  if (editorRow_ == 0) {
    items.Add(std::string());
    items.Add(SQuorNot);
  } else {
    items.Add(SQuorOr);
    items.Add(SQuorAnd);
  }
}

void TQuorSimpleDesigner::FillFields() {
  TItemList& items = combo_->Items();
  TItemListUpdate update(items);
  items.Clear();
  TDataSet* ds = LinkedDataSet();
  if (!ds) return;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* field = ds->Fields(i);
    if (KindOf(field->DataType()).listed) items.Add(field->FieldName());
  }
}

void TQuorSimpleDesigner::FillOperators() {
  TItemList& items = combo_->Items();
  TItemListUpdate update(items);
  items.Clear();
  if (TField* field = RowField(editorRow_))
    for (const char* op : KindOf(field->DataType()).operators) items.Add(op);
}

void TQuorSimpleDesigner::FillValues() {
  TItemList& items = combo_->Items();
  TItemListUpdate update(items);
  items.Clear();
  TDataSet* ds = LinkedDataSet();
  TField* field = RowField(editorRow_);
  if (!ds || !field) return;

  // The scan leaves the dataset as it found it, also when a read fails part-way: the
  // current record, the attached controls and the cursor are all restored.
  Platform().SetScreenCursor(crSQLWait);
  TBookmark bookmark;
  bool suspended = false;
  auto restore = [&] {
    if (bookmark && ds->BookmarkValid(bookmark)) ds->GotoBookmark(bookmark);
    ds->FreeBookmark(bookmark);
    if (suspended) ds->EnableControls();
    Platform().SetScreenCursor(crDefault);
  };
  try {
    bookmark = ds->GetBookmark();
    ds->DisableControls();
    suspended = true;
    // Values in the order of their first occurrence.
    std::unordered_set<std::string> seen;
    ds->First();
    while (!ds->Eof()) {
      std::string value = field->AsString();
      if (seen.insert(value).second) items.Add(value);
      ds->Next();
    }
  } catch (...) {
    try {
      restore();
    } catch (...) {
      // The scan's own error is the one worth reporting.
    }
    throw;
  }
  restore();
}

// --- building the condition -------------------------------------------------------------

void TQuorSimpleDesigner::ComboChange(QObject* sender) {
  // The cell being edited is not echoed back into the editor while the edit is handled.
  struct Writing {
    bool& flag;
    bool saved;
    explicit Writing(bool& f) : flag(f), saved(f) { flag = true; }
    ~Writing() { flag = saved; }
  } writing(writing_);
  try {
    if (editorRow_ != -1) {
      const int row = editorRow_;
      SetCells(editorCol_, row, combo_->Text());
      if ((!Cells(1, row).empty() || !Cells(3, row).empty()) && Cells(2, row).empty())
        SetCells(2, row, "=");
      InvalidateRow(row);
    }
    expression_ = BuildExpression();
    if (!allowFileFunctions_ && quor_) CheckCompiles(*quor_.Get(), expression_, false);
    emit OnQuorChange();
    SetConditionError(std::string());
  } catch (const std::exception& e) {
    // Mostly the owner's compile error; the cells and Expression keep their new values.
    // Typing goes on: the error is told beside the grid, never in a box of its own.
    SetConditionError(ConditionsText(SQuorConditionError) + "\n" + e.what());
  } catch (...) {
    SetConditionError(ConditionsText(SQuorConditionError));
  }
}

QString TQuorSimpleDesigner::QExpression() const { return ToQString(expression_); }

void TQuorSimpleDesigner::SetConditionError(const std::string& message) {
  if (message == conditionError_) return;
  conditionError_ = message;
  emit OnConditionError();
}

bool TQuorSimpleDesigner::RowIsGood(int row) {
  const bool good = RowIsComplete(row);
  int empty = 0;
  for (int col = 0; col < kColumns; ++col)
    if (!(row == 0 && col == 0) && Cells(col, row).empty()) ++empty;
  if (row > 0 && empty == kColumns - 1 && Cells(0, row).empty()) SetCells(0, row, "and");
  return good;
}

bool TQuorSimpleDesigner::RowIsComplete(int row) const {
  int empty = 0;
  for (int col = 0; col < kColumns; ++col)
    if (!(row == 0 && col == 0) && Cells(col, row).empty()) ++empty;
  const std::string connective = Cells(0, row);
  const std::string op = Cells(2, row);
  bool good = empty == 0 || empty == kColumns;
  // A Boolean row says its whole comparison with the operator True or False, so its value
  // cell may stay empty.
  if (!good && empty == 1 && Cells(3, row).empty() && IsTruthWord(op)) good = true;
  if (!connective.empty() && connective == op) good = false;
  return good;
}

std::string TQuorSimpleDesigner::RowCondition(int row) {
  TDataSet* ds = LinkedDataSet();
  if (!RowIsGood(row) || !ds) return {};
  const std::string op = Cells(2, row);
  TField* field = ds->FindField(Cells(1, row));
  if (!field) return {};
  // Names and values are written so that the text compiles whatever they hold: a field
  // that the language would read as a function is prefixed, a text is quoted to suit it.
  const std::string f = FieldReference(Cells(1, row), Quor());
  std::string v = Cells(3, row);
  const bool valueIsField = ds->FindField(v) != nullptr;
  if (valueIsField) v = FieldReference(v, Quor());

  switch (KindOf(field->DataType()).form) {
    case RowForm::Text:
      if (!valueIsField) v = TextLiteral(v);
      if (op == "?") return "Pos(" + v + "," + f + ")>0";
      if (op == "=") return f + "=" + v;
      if (op == "=*") return "Copy(" + f + ",1,Length(" + v + "))=" + v;
      return {};
    case RowForm::Boolean:
      // «Flag=True»: the operator cell holds the truth value compared with.
      if (IsTruthWord(op)) return f + "=" + op;
      return f + op + v;
    case RowForm::Plain:
      return f + op + v;
    case RowForm::Date:
      return valueIsField ? f + op + v : f + op + "{" + v + "}";
    case RowForm::None:
      break;
  }
  return {};
}

std::string TQuorSimpleDesigner::BuildExpression() {
  std::string text;
  bool first = true;
  for (int row = 0; row < RowCount(); ++row) {
    const std::string condition = RowCondition(row);
    if (condition.empty()) continue;
    const std::string connective = Cells(0, row);
    if (first) {
      text += connective == SQuorNot ? " (not(" + condition + "))" : "(" + condition + ")";
      first = false;
    } else if (connective == SQuorNotOr) {
      text += " or (not(" + condition + "))";
    } else if (connective == SQuorNotAnd) {
      text += " and (not(" + condition + "))";
    } else if (connective == SQuorNot) {
      text += " (not(" + condition + "))";
    } else {
      text += " " + connective + "(" + condition + ")";
    }
  }
  return text;
}

// --- drawing and loading ----------------------------------------------------------------

void TQuorSimpleDesigner::DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                                   const TGridDrawState& state) {
  // Painting only reads the cells: the connective a row receives is written by the edits.
  if (!RowIsComplete(row)) painter.setBrush(badRowColor_);
  TStringGrid::DrawCell(painter, col, row, rect, state);
}

void TQuorSimpleDesigner::Loaded() {
  if (loaded_) return;
  loaded_ = true;
  SelectCell(0, 0);
  panel_->hide();
  QPalette palette = panel_->palette();
  palette.setColor(QPalette::Window, Color());
  panel_->setPalette(palette);
  panel_->setAutoFillBackground(true);
}

void TQuorSimpleDesigner::mousePressEvent(QMouseEvent* event) {
  TStringGrid::mousePressEvent(event);
  // The keys typed after a click on a cell go into that cell.
  if (panel_->isVisible()) combo_->setFocus(Qt::MouseFocusReason);
}

void TQuorSimpleDesigner::keyPressEvent(QKeyEvent* event) {
  // Typing on the grid types into the cell under the editor; other keys move as usual.
  const QString text = event->text();
  const bool typing = !text.isEmpty() && text.at(0).isPrint() &&
                      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (typing && panel_->isVisible()) {
    combo_->setFocus(Qt::OtherFocusReason);
    combo_->lineEdit()->selectAll();
    QCoreApplication::sendEvent(combo_->lineEdit(), event);
    return;
  }
  TStringGrid::keyPressEvent(event);
}

void TQuorSimpleDesigner::showEvent(QShowEvent* event) {
  TStringGrid::showEvent(event);
  // Controls made in code are never read from a form; their first showing stands in for
  // the end of loading.
  Loaded();
}

}  // namespace quor
