// SPDX-License-Identifier: MIT
#pragma once

// FilterRow: one quick condition per column, in boxes that line up with a table view's
// columns, joined with "and" and set on a FilterProxyModel as the user types.
//
//   auto* row = new quor::FilterRow(this);
//   row->setFilterModel(filter);  // the view shows `filter`
//   row->setView(view);           // the boxes follow its columns
//   layout->addWidget(row);
//   layout->addWidget(view);
//
// What a box takes: >100, >=100, <100, <=100, <>100, =100 (a comparison), = alone (the
// cell is empty), 2020..2021 (between, both included), Ceres* or C?res (like the pattern),
// and a bare value: for texts the cells that contain it, for other columns those equal to
// it. Numbers take the point or the locale's decimal separator, dates year-month-day. A box
// whose text the column cannot take is marked and left out. The row shows the condition
// it builds; "Builder…" opens it in a ConditionBuilder, whose condition the filter takes.

#include <QString>
#include <QWidget>
#include <memory>

#include <quor/export.h>

class QTableView;

namespace quor {

class FilterProxyModel;

class QUOR_EXPORT FilterRow : public QWidget {
  Q_OBJECT

 public:
  explicit FilterRow(QWidget* parent = nullptr);
  ~FilterRow() override;

  // The filter the row sets; its source model's columns are the boxes.
  void setFilterModel(FilterProxyModel* filter);
  FilterProxyModel* filterModel() const;
  // The view whose columns the boxes follow (width, order, scrolling).
  void setView(QTableView* view);

  // The text typed into the box of `column`.
  QString columnText(int column) const;
  void setColumnText(int column, const QString& text);
  // The condition the boxes build.
  QString condition() const;

 public slots:
  // Opens the condition in a ConditionBuilder dialog; accepted, it goes to the filter.
  void openInBuilder();

 signals:
  void conditionChanged(const QString& condition);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

}  // namespace quor
