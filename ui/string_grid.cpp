// SPDX-License-Identifier: MIT
#include "ui/string_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

// The cells, row by row, as code page 1250 texts.
class TStringGrid::Model : public QAbstractTableModel {
 public:
  // The table is flat: a valid parent is a cell, and cells have no children.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : cols_;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return ToQString(Cell(index.column(), index.row()));
  }

  // Cells inside both the old and the new size keep their text, and added ones are empty. The
  // reset makes the view drop its current index, so callers must follow with SyncCurrent.
  void Resize(int cols, int rows) {
    beginResetModel();
    cols_ = std::max(cols, 0);
    rows_ = std::max(rows, 0);
    cells_.resize(rows_);
    for (auto& row : cells_) row.resize(cols_);
    endResetModel();
  }
  // Arguments come column first while storage is row first. A position outside the table reads as
  // an empty text.
  std::string Cell(int col, int row) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
    return cells_[row][col];
  }
  // A position outside the table changes nothing and returns false. Otherwise dataChanged tells
  // the view to repaint this one cell.
  bool SetCell(int col, int row, const std::string& text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return false;
    cells_[row][col] = text;
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at);
    return true;
  }
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }

 private:
  int cols_ = 0;
  int rows_ = 0;
  std::vector<std::vector<std::string>> cells_;
};

class TStringGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(TStringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
  // Hands the cell to the grid, which knows the fixed area, the selected cell and the options.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    GuardEvent([&] { grid_.PaintCell(*painter, option, index); });
  }

 private:
  TStringGrid& grid_;
};

TStringGrid::TStringGrid(QWidget* parent)
    : QTableView(parent), TControl(this), model_(std::make_unique<Model>()) {
  setModel(model_.get());
  // Tab leaves the grid for the window's next control; the arrows move among the cells.
  setTabKeyNavigation(false);
  setItemDelegate(new Delegate(*this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Lifts the style's minimum section size, so that very narrow columns, even of width 0, are
  // possible.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  // Qt's selection stays unused: the selected cell is held in col_ and row_, and PaintCell
  // highlights it.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // The cells must exist before the default sizes are set, since those setters loop over the
  // present columns and rows.
  model_->Resize(5, 5);
  SetDefaultColWidth(64);
  SetDefaultRowHeight(24);
  ApplyOptions();
  resize(320, 120);
  SyncCurrent();
}

// The model is a member and is destroyed before the QTableView base, so the view lets go of it
// first.
TStringGrid::~TStringGrid() {
  setModel(nullptr);
}

int TStringGrid::ColCount() const { return model_->Cols(); }
int TStringGrid::RowCount() const { return model_->Rows(); }

// Keeps at least one column, and at least one that is not fixed. Going down to 2 columns with 3
// fixed leaves 1 fixed and col_ at 1. The fixed count is limited first because it is the lower
// bound for col_. All columns return to the default width.
void TStringGrid::SetColCount(int count) {
  count = std::max(count, 1);
  if (count == ColCount()) return;
  model_->Resize(count, RowCount());
  fixedCols_ = std::min(fixedCols_, count - 1);
  col_ = std::clamp(col_, fixedCols_, count - 1);
  for (int c = 0; c < count; ++c) setColumnWidth(c, defaultColWidth_);
  SyncCurrent();
}

// Follows the same rules as SetColCount: at least one row, and at least one outside the fixed
// rows.
void TStringGrid::SetRowCount(int count) {
  count = std::max(count, 1);
  if (count == RowCount()) return;
  model_->Resize(ColCount(), count);
  fixedRows_ = std::min(fixedRows_, count - 1);
  row_ = std::clamp(row_, fixedRows_, count - 1);
  SyncCurrent();
}

// With 5 columns a request for 7 gives 4, which leaves one column selectable. A selected cell
// caught by the fixed area moves to the first free column without OnSelectCell being asked.
void TStringGrid::SetFixedCols(int count) {
  fixedCols_ = std::clamp(count, 0, ColCount() - 1);
  col_ = std::max(col_, fixedCols_);
  SyncCurrent();
  viewport()->update();
}

void TStringGrid::SetFixedRows(int count) {
  fixedRows_ = std::clamp(count, 0, RowCount() - 1);
  row_ = std::max(row_, fixedRows_);
  SyncCurrent();
  viewport()->update();
}

// The header's default serves columns added later; the loop also resets present columns that had a
// width of their own.
void TStringGrid::SetDefaultColWidth(int width) {
  defaultColWidth_ = std::max(width, 0);
  horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
  for (int c = 0; c < ColCount(); ++c) setColumnWidth(c, defaultColWidth_);
}

void TStringGrid::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = std::max(height, 0);
  verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
  for (int r = 0; r < RowCount(); ++r) setRowHeight(r, defaultRowHeight_);
}

void TStringGrid::SetOptions(TGridOptions options) {
  options_ = options;
  ApplyOptions();
}

void TStringGrid::ApplyOptions() {
  // Qt has one switch for both directions, so either line option shows the whole grid.
  setShowGrid(options_ & (goVertLine | goHorzLine));
  const auto mode = [](bool sizable) {
    return sizable ? QHeaderView::Interactive : QHeaderView::Fixed;
  };
  horizontalHeader()->setSectionResizeMode(mode(options_ & goColSizing));
  verticalHeader()->setSectionResizeMode(mode(options_ & goRowSizing));
  viewport()->update();
}

QColor TStringGrid::Color() const { return palette().color(QPalette::Base); }

// PaintCell takes the background of ordinary cells from this palette entry, so the colour reaches
// them as well.
void TStringGrid::SetColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, color);
  setPalette(pal);
}

std::string TStringGrid::Cells(int col, int row) const { return model_->Cell(col, row); }

void TStringGrid::SetCells(int col, int row, const std::string& text) {
  model_->SetCell(col, row, text);
}

// Fixed cells and positions outside the grid are refused before OnSelectCell is raised. A
// handler's refusal leaves the selected cell unchanged, because col_ and row_ are written after
// the question.
bool TStringGrid::FocusCell(int col, int row) {
  if (col < fixedCols_ || col >= ColCount() || row < fixedRows_ || row >= RowCount()) return false;
  if (!SelectCell(col, row)) return false;
  // Kept so that the cell losing the highlight is repainted along with the one gaining it.
  const int oldCol = col_, oldRow = row_;
  col_ = col;
  row_ = row;
  SyncCurrent();
  InvalidateCell(oldCol, oldRow);
  InvalidateCell(col_, row_);
  return true;
}

// The answer starts as true, so without a handler the move is allowed; a handler sets it to false
// to refuse.
bool TStringGrid::SelectCell(int col, int row) {
  bool canSelect = true;
  emit OnSelectCell(col, row, canSelect);
  return canSelect;
}

// Copies col_ and row_ into Qt's current index and scrolls the cell into view. NoUpdate moves the
// index without selecting anything in Qt's selection model.
void TStringGrid::SyncCurrent() {
  const QModelIndex at = model_->index(row_, col_);
  if (!at.isValid()) return;
  selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
  scrollTo(at);
}

// The rectangle is in viewport coordinates, and empty for a cell that does not exist.
QRect TStringGrid::CellRect(int col, int row) const {
  const QModelIndex at = model_->index(row, col);
  return at.isValid() ? visualRect(at) : QRect();
}

void TStringGrid::InvalidateCell(int col, int row) {
  const QRect r = CellRect(col, row);
  if (!r.isEmpty()) viewport()->update(r);
}

void TStringGrid::InvalidateRow(int row) {
  for (int c = 0; c < ColCount(); ++c) InvalidateCell(c, row);
}

void TStringGrid::PaintCell(QPainter& painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) {
  const int col = index.column(), row = index.row();
  TGridDrawState state;
  // Fixed wins over selected, and focus counts only for the selected cell, so at most one cell is
  // highlighted.
  state.Fixed = col < fixedCols_ || row < fixedRows_;
  state.Selected = !state.Fixed && col == col_ && row == row_;
  state.Focused = state.Selected && hasFocus();
  const QPalette& pal = palette();
  QColor background = pal.color(QPalette::Base), text = pal.color(QPalette::Text);
  if (state.Fixed) {
    background = pal.color(QPalette::Button);
    text = pal.color(QPalette::ButtonText);
  } else if (state.Selected && (!state.Focused || (options_ & goDrawFocusSelected))) {
    // Without focus the selected cell is filled with the highlight colour. With focus it is filled
    // only under goDrawFocusSelected; otherwise the dotted frame alone marks it.
    background = pal.color(QPalette::Highlight);
    text = pal.color(QPalette::HighlightedText);
  }
  // The matching restore keeps this cell's clip, brush and pen from reaching the next cell.
  painter.save();
  painter.setClipRect(option.rect);
  // The brush and pen carry the chosen colours to DrawCell, which fills with the painter's brush
  // and writes with its pen.
  painter.setBrush(background);
  painter.setPen(text);
  DrawCell(painter, col, row, option.rect, state);
  if (state.Fixed) {
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(option.rect.topLeft(), option.rect.topRight());
    painter.drawLine(option.rect.topLeft(), option.rect.bottomLeft());
  }
  if (state.Focused) {
    painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both are
    // reduced to stay inside the clip.
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
  }
  painter.restore();
}

void TStringGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                           const TGridDrawState& state) {
  painter.fillRect(rect, painter.brush());
  painter.drawText(rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   ToQString(Cells(col, row)));
  // Raised after the background and text are drawn, so a handler can add to them or paint over
  // them.
  emit OnDrawCell(painter, col, row, rect, state);
}

// The base handler is not called, so Qt does not move its own current cell. Any button takes the
// focus, but only the left one selects.
void TStringGrid::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QModelIndex at = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && at.isValid())
    GuardEvent([&] { FocusCell(at.column(), at.row()); });
  event->accept();
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
  // No range selection by dragging.
  event->accept();
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
  int col = col_, row = row_;
  // One row less than fits, so a row of the old page stays in sight: a viewport 120 high with rows
  // of 24 gives 120 / 24 - 1 = 4. The limits prevent a division by zero and keep the step at 1 or
  // more.
  const int page = std::max(1, viewport()->height() / std::max(1, defaultRowHeight_) - 1);
  switch (event->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Home: col = fixedCols_; break;
    case Qt::Key_End: col = ColCount() - 1; break;
    case Qt::Key_PageUp: row -= page; break;
    case Qt::Key_PageDown: row += page; break;
    default:
      // Other keys are passed on to the parent widget.
      event->ignore();
      return;
  }
  // Steps that lead too far stop at the edge of the selectable area. With 10 rows, Page Down by 4
  // from row 7 gives 11, which becomes 9. If the position ends up unchanged, OnSelectCell is not
  // raised, but the key still counts as handled.
  col = std::clamp(col, fixedCols_, ColCount() - 1);
  row = std::clamp(row, fixedRows_, RowCount() - 1);
  if (col != col_ || row != row_) GuardEvent([&] { FocusCell(col, row); });
  event->accept();
}

void TStringGrid::showEvent(QShowEvent* event) {
  HandleShowEvent();
  QTableView::showEvent(event);
}

}  // namespace quor
