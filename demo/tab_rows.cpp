// SPDX-License-Identifier: MIT
#include "demo/tab_rows.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace quor::demo {

TabRows::TabRows(QTabWidget* pages, QWidget* parent) : QWidget(parent), pages_(pages) {
  pages_->tabBar()->hide();
  // The hidden bar (and the page control, whose focus it takes) would catch Tab and
  // keep it: the keyboard reaches the tabs here instead.
  pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
  pages_->setFocusPolicy(Qt::NoFocus);
  // The tabs take the keyboard focus in the window's tab order; arrows choose a page.
  setFocusPolicy(Qt::StrongFocus);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  connect(pages_, &QTabWidget::currentChanged, this, [this] {
    Relayout();
    update();
  });
}

int TabRows::TabHeight() const {
  // As low as the platform's tabs were, so that the pages keep the height they were
  // designed for under two rows of tabs.
  return fontMetrics().height() + 6;
}

int TabRows::TabWidth(int index) const {
  if (!pages_) return 0;
  const QString text = pages_->tabText(index);
  return fontMetrics().size(Qt::TextShowMnemonic, text).width() +
         style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
}

// Tabs go into a row while they fit; a tab wider than the whole width gets a row alone.
static std::vector<std::vector<int>> SplitRows(const std::vector<int>& widths, int width) {
  std::vector<std::vector<int>> rows;
  int used = 0;
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
    if (rows.empty() || (used + widths[i] > width && !rows.back().empty())) {
      rows.emplace_back();
      used = 0;
    }
    rows.back().push_back(i);
    used += widths[i];
  }
  return rows;
}

int TabRows::HeightFor(int width) const {
  if (!pages_) return TabHeight();
  std::vector<int> widths;
  for (int i = 0; i < pages_->count(); ++i) widths.push_back(TabWidth(i));
  return std::max<int>(1, static_cast<int>(SplitRows(widths, width).size())) * TabHeight();
}

void TabRows::Relayout() {
  rows_.clear();
  rects_.clear();
  if (!pages_) return;
  std::vector<int> widths;
  for (int i = 0; i < pages_->count(); ++i) widths.push_back(TabWidth(i));
  // The rows keep their places whichever tab is chosen, so a click never moves the tab
  // under the mouse.
  rows_ = SplitRows(widths, width());
  rects_.assign(widths.size(), QRect());
  const int height = TabHeight();
  for (size_t r = 0; r < rows_.size(); ++r) {
    int used = 0;
    for (int i : rows_[r]) used += widths[i];
    // With several rows every row spans the whole width; one row keeps the natural widths.
    const int extra = rows_.size() > 1 ? std::max(0, width() - used) : 0;
    const int n = static_cast<int>(rows_[r].size());
    int left = 0;
    for (int k = 0; k < n; ++k) {
      const int i = rows_[r][k];
      const int w = widths[i] + extra / n + (k == n - 1 ? extra % n : 0);
      rects_[i] = QRect(left, static_cast<int>(r) * height, w, height);
      left += w;
    }
  }
}

QRect TabRows::TabRect(int index) const {
  return index >= 0 && index < static_cast<int>(rects_.size()) ? rects_[index] : QRect();
}

int TabRows::RowOfTab(int index) const {
  for (size_t r = 0; r < rows_.size(); ++r)
    if (std::find(rows_[r].begin(), rows_[r].end(), index) != rows_[r].end())
      return static_cast<int>(r);
  return -1;
}

QSize TabRows::sizeHint() const {
  if (!pages_) return QSize(0, TabHeight());
  int width = 0;
  for (int i = 0; i < pages_->count(); ++i) width += TabWidth(i);
  return QSize(width, HeightFor(this->width() > 0 ? this->width() : width));
}

QSize TabRows::minimumSizeHint() const { return QSize(0, HeightFor(width())); }

void TabRows::paintEvent(QPaintEvent*) {
  if (!pages_) return;
  QStylePainter painter(this);
  const int current = pages_->currentIndex();
  for (const std::vector<int>& row : rows_) {
    for (size_t k = 0; k < row.size(); ++k) {
      const int i = row[k];
      QStyleOptionTab tab;
      tab.initFrom(this);
      tab.shape = QTabBar::RoundedNorth;
      tab.rect = rects_[i];
      tab.text = pages_->tabText(i);
      tab.row = RowOfTab(i);
      tab.position = row.size() == 1 ? QStyleOptionTab::OnlyOneTab
                     : k == 0             ? QStyleOptionTab::Beginning
                     : k + 1 == row.size() ? QStyleOptionTab::End
                                           : QStyleOptionTab::Middle;
      tab.state &= ~QStyle::State_HasFocus;
      if (i == current) tab.state |= QStyle::State_Selected;
      if (i == current && hasFocus()) tab.state |= QStyle::State_HasFocus;
      if (!pages_->isTabEnabled(i)) tab.state &= ~QStyle::State_Enabled;
      painter.drawControl(QStyle::CE_TabBarTab, tab);
    }
  }
}

void TabRows::mousePressEvent(QMouseEvent* event) {
  if (!pages_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  for (int i = 0; i < static_cast<int>(rects_.size()); ++i) {
    if (rects_[i].contains(event->position().toPoint()) && pages_->isTabEnabled(i)) {
      pages_->setCurrentIndex(i);
      return;
    }
  }
}

void TabRows::keyPressEvent(QKeyEvent* event) {
  if (!pages_) return QWidget::keyPressEvent(event);
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Up: step = -1; break;
    case Qt::Key_Right: case Qt::Key_Down: step = 1; break;
    default: return QWidget::keyPressEvent(event);
  }
  const int count = pages_->count();
  for (int i = pages_->currentIndex() + step; i >= 0 && i < count; i += step) {
    if (!pages_->isTabEnabled(i)) continue;
    pages_->setCurrentIndex(i);
    break;
  }
  event->accept();
}

void TabRows::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TabRows::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TabRows::resizeEvent(QResizeEvent*) { Relayout(); }

bool TabRows::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
      updateGeometry();
      Relayout();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

}  // namespace quor::demo
