// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

#include <QTabWidget>

namespace quor::demo {

// The tabs of a page control in several rows, as the window was designed: the tabs are
// laid out in as many rows as the width needs, each row stretched to the full width; the
// rows stay in place when a tab is chosen. It stands above a QTabWidget whose own
// single-row tab bar it hides; choosing a tab chooses the page. With the keyboard focus,
// the arrow keys choose the previous or next page.
class TabRows : public QWidget {
  Q_OBJECT
 public:
  explicit TabRows(QTabWidget* pages, QWidget* parent = nullptr);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Where a tab is drawn, in this widget; empty before the first layout.
  QRect TabRect(int index) const;
  // The row a tab is drawn on, counted from the top.
  int RowOfTab(int index) const;
  // Width a tab needs for its caption.
  int TabWidth(int index) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return HeightFor(width); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int TabHeight() const;
  // Splits the tabs into rows for the width.
  void Relayout();
  int HeightFor(int width) const;

  QPointer<QTabWidget> pages_;  // may go first when the window is torn down
  std::vector<std::vector<int>> rows_;  // tab indexes of each row, top row first
  std::vector<QRect> rects_;            // per tab
};

}  // namespace quor::demo
