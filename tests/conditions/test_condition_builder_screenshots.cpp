// SPDX-License-Identifier: MIT
// Renders the condition builder over a few planets beside the table it filters, to a PNG
// file in build/screenshots, for a person to look at.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include "conditions/condition_builder.h"
#include "models/filter_proxy_model.h"

namespace quor {
namespace {

TEST(ConditionBuilderScreenshots, BuilderBesideTheTableItFilters) {
  QStandardItemModel model(0, 3);
  model.setHorizontalHeaderLabels({"Name", "Planet", "DateB"});
  const struct { const char* name; int planet; QDate date; } rows[] = {
      {"Ceres", 1, QDate(1801, 1, 1)}, {"Pallas", 2, QDate(1802, 3, 28)},
      {"Juno", 3, QDate(1804, 9, 1)}, {"Vesta", 4, QDate(1807, 3, 29)},
      {"Astraea", 5, QDate(1845, 12, 8)}, {"Hebe", 6, QDate(1847, 7, 1)},
      {"Iris", 7, QDate(1847, 8, 13)}, {"Flora", 8, QDate(1847, 10, 18)}};
  for (const auto& row : rows) {
    QList<QStandardItem*> items;
    // QVariant keeps each value's own type, so Planet reaches the condition as a number and DateB
    // as a date, not as text.
    for (const QVariant& value : {QVariant(QString(row.name)), QVariant(row.planet), QVariant(row.date)}) {
      auto* item = new QStandardItem;
      item->setData(value, Qt::EditRole);
      items.append(item);
    }
    model.appendRow(items);
  }
  FilterProxyModel filter;
  filter.setSourceModel(&model);

  // Declared after the model and the filter, so it is destroyed before them; the layout makes it
  // the parent of the builder and the table, which it deletes.
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* builder = new ConditionBuilder;
  builder->setFilterModel(&filter);
  // Between drops Ceres (1) and Flora (8). Pallas passes by its P, and Vesta, Astraea, Hebe and
  // Iris by dates from 1807 on; Juno's 1804 fails that last alternative.
  builder->setCondition(
      "Between(Planet, 2, 7) and (Copy(Name, 1, Length('P')) = 'P' or SoundLike(Name, 'Hebee') "
      "or not (DateB < EncodeDate(1, 1, 1805))) and WordCount(Name) = 1");
  // Hands the condition to the filter, which the table shows and the row count below relies on.
  builder->apply();
  layout->addWidget(builder, 3);
  auto* view = new QTableView;
  view->setModel(&filter);
  view->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(view, 2);
  window.resize(1200, 420);
  window.show();

  EXPECT_EQ(builder->matchingRows(), filter.rowCount());
  QDir dir(QCoreApplication::applicationDirPath() + "/../screenshots");
  // Creates the directory itself, since saving a pixmap does not create missing folders and would
  // return false.
  dir.mkpath(".");
  EXPECT_TRUE(window.grab().save(dir.absoluteFilePath("condition_builder.png")));
}

}  // namespace
}  // namespace quor
