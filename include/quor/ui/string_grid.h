// SPDX-License-Identifier: MIT
#pragma once

// The platform's string grid: a table of text cells addressed by column and row, with
// optional fixed (title) rows and columns drawn as buttons, no in-place editing of its
// own. Descendants customise it through two virtual steps:
// - SelectCell(col, row): asked before a cell becomes the current one, by the user's click
//   (also on the current cell), by the keyboard and by SetCol/SetRow; false refuses.
// - DrawCell(painter, col, row, rect, state): paints one cell. The grid has set the
//   painter's brush to the cell's background and its pen to the text colour; the default
//   fills the rectangle with the brush and writes the cell's text, so an override may
//   change the brush and call it.
// Child controls placed on ClientWidget() share the coordinates of CellRect().

#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include <quor/export.h>
#include <quor/ui/control.h>

namespace quor {

enum TGridOption : uint16_t {
  goFixedVertLine = 1 << 0, goFixedHorzLine = 1 << 1, goVertLine = 1 << 2, goHorzLine = 1 << 3,
  goRangeSelect = 1 << 4, goDrawFocusSelected = 1 << 5, goRowSizing = 1 << 6,
  goColSizing = 1 << 7, goEditing = 1 << 8
};
using TGridOptions = uint16_t;

struct QUOR_EXPORT TGridDrawState {
  bool Selected = false;  // the current cell
  bool Focused = false;   // the current cell of a focused grid
  bool Fixed = false;     // a title cell
};

class QUOR_EXPORT TStringGrid : public QTableView, public TControl {
  Q_OBJECT
  Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
  Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
  Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
  Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
  Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
  Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
  Q_PROPERTY(int Options READ Options WRITE SetOptions)
  Q_PROPERTY(QColor Color READ Color WRITE SetColor)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  explicit TStringGrid(QWidget* parent = nullptr);
  ~TStringGrid() override;

  int ColCount() const;
  void SetColCount(int count);
  int RowCount() const;
  void SetRowCount(int count);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int count);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int count);

  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);
  int ColWidths(int col) const { return columnWidth(col); }
  void SetColWidths(int col, int width) { setColumnWidth(col, width); }
  int RowHeights(int row) const { return rowHeight(row); }
  void SetRowHeights(int row, int height) { setRowHeight(row, height); }

  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions options);
  QColor Color() const;
  void SetColor(const QColor& color);

  // Cells outside the grid read as empty text; writes outside it are ignored.
  std::string Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);

  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCol(int col) { FocusCell(col, row_); }
  void SetRow(int row) { FocusCell(col_, row); }
  // Moves the current cell when SelectCell agrees; false when it refused.
  bool FocusCell(int col, int row);

  // The cell's rectangle in ClientWidget() coordinates (empty when out of range).
  QRect CellRect(int col, int row) const;
  QWidget* ClientWidget() const { return viewport(); }
  void InvalidateCell(int col, int row);
  void InvalidateRow(int row);
  void InvalidateGrid() { viewport()->update(); }

 Q_SIGNALS:
  // Asks whether the cell may become the current one; a receiver clears canSelect to refuse.
  void OnSelectCell(int col, int row, bool& canSelect);
  // Runs after the cell's text is drawn, to draw over it.
  void OnDrawCell(QPainter& painter, int col, int row, const QRect& rect,
                  const quor::TGridDrawState& state);

 protected:
  virtual bool SelectCell(int col, int row);
  virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                        const TGridDrawState& state);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class Model;
  class Delegate;
  friend class Delegate;

  void ApplyOptions();
  void SyncCurrent();
  void PaintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index);

  std::unique_ptr<Model> model_;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  int col_ = 1;
  int row_ = 1;
};

}  // namespace quor
