// SPDX-License-Identifier: MIT
// The filter row: what a box takes for each kind of column, the condition the boxes build
// together, the filter they set, and a screenshot of the row over a table for a person
// to look at (build/screenshots).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "conditions/condition_tree.h"
#include "conditions/filter_row.h"
#include "conditions/quick_condition.h"
#include "models/filter_proxy_model.h"

namespace quor {
namespace {

// Checks quick conditions in two stages: typed text is parsed into a rule and written back as
// condition text, then a whole filter row is driven over a small table. The second test builds its
// data with the helper between them, types into the boxes by column number, and compares both the
// joined condition and the number of rows the proxy lets through. It ends by saving a picture,
// whose content no assertion compares.
TEST(QuickCondition, EachShapeReadsAsItsRule) {
  const ConditionField name{"Name", ConditionFieldKind::Text};
  const ConditionField planet{"Planet", ConditionFieldKind::Number};
  const ConditionField born{"Born", ConditionFieldKind::Date};
  struct Case { const char* typed; const ConditionField* column; const char* text; };
  const Case cases[] = {
      {">100", &planet, "Planet > 100"},
      {" >= 2,5 ", &planet, "Planet >= 2.5"},
      {"<>0", &planet, "Planet <> 0"},
      {"=", &planet, "String(Planet) = ''"},
      {"7", &planet, "Planet = 7"},
      {"2020..2021", &planet, "Between(Planet, 2020, 2021)"},
      {"2020-01-01..2021-12-31", &born, "Between(Born, EncodeDate(1, 1, 2020), EncodeDate(31, 12, 2021))"},
      {"<2020-05-17", &born, "Born < EncodeDate(17, 5, 2020)"},
      {"Ceres*", &name, "MatchStrings(Name, 'Ceres*')"},
      {"C?res", &name, "MatchStrings(Name, 'C?res')"},
      {"er", &name, "Contain('er', Name)"},
      {"=O'Brien", &name, "Name = \"O'Brien\""},
      {"A..C", &name, "BetweenStrings(Name, 'A', 'C')"},
  };
  for (const Case& c : cases) {
    ConditionNode rule;
    // The last argument is the decimal separator, so " >= 2,5 " comes back as 2.5. A failed parse
    // ends the test here, since the rule would not be worth writing out.
    ASSERT_TRUE(ReadQuickCondition(c.typed, *c.column, rule, ',')) << c.typed;
    EXPECT_EQ(WriteConditionRule(rule), c.text) << c.typed;
  }
  // What the column cannot take is no condition.
  for (const char* typed : {"", "  ", ">abc", "1..x", "2020-13-01"}) {
    ConditionNode rule;
    // The first character picks the column: "2020-13-01" goes to the date column and fails on
    // month 13, while the others, the empty text included, go to the number column.
    EXPECT_FALSE(ReadQuickCondition(typed, typed[0] == '2' ? born : planet, rule, ',')) << typed;
  }
}

std::unique_ptr<QStandardItemModel> Planets() {
  auto model = std::make_unique<QStandardItemModel>(0, 3);
  model->setHorizontalHeaderLabels({"Name", "Planet", "DateB"});
  const struct { const char* name; int planet; QDate date; } rows[] = {
      {"Ceres", 1, QDate(1801, 1, 1)}, {"Pallas", 2, QDate(1802, 3, 28)},
      {"Juno", 3, QDate(1804, 9, 1)},  {"Vesta", 4, QDate(1807, 3, 29)},
      {"Astraea", 5, QDate(1845, 12, 8)}, {"Hebe", 6, QDate(1847, 7, 1)}};
  for (const auto& row : rows) {
    QList<QStandardItem*> items;
    // Each value keeps its own type, so numbers and dates reach the model as such and not as text.
    for (const QVariant& value : {QVariant(QString(row.name)), QVariant(row.planet), QVariant(row.date)}) {
      auto* item = new QStandardItem;
      item->setData(value, Qt::EditRole);
      items.append(item);
    }
    // The model takes ownership of the items.
    model->appendRow(items);
  }
  return model;
}

TEST(FilterRow, BoxesJoinWithAndIntoTheFiltersCondition) {
  auto model = Planets();
  FilterProxyModel filter;
  filter.setSourceModel(model.get());
  // Declared after the model and the proxy, so it is destroyed first, along with the row and view
  // its layout has reparented to it.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* row = new FilterRow;
  auto* view = new QTableView;
  view->setModel(&filter);
  row->setFilterModel(&filter);
  row->setView(view);
  layout->addWidget(row);
  layout->addWidget(view);
  window.resize(640, 320);
  window.show();

  row->setColumnText(1, ">1");
  row->setColumnText(2, "1802-01-01..1846-01-01");
  EXPECT_EQ(row->condition().toStdString(),
            "Planet > 1 and Between(DateB, EncodeDate(1, 1, 1802), EncodeDate(1, 1, 1846))");
  EXPECT_EQ(filter.condition(), row->condition());
  // Ceres fails Planet > 1, and Hebe's 1847 lies past the end of the date range.
  EXPECT_EQ(filter.rowCount(), 4);  // Pallas, Juno, Vesta, Astraea
  row->setColumnText(0, "*a");
  EXPECT_EQ(filter.rowCount(), 2);  // Vesta, Astraea
  // A box the column cannot take adds nothing.
  row->setColumnText(1, ">one");
  // Name comes first although it was typed last: the parts follow column order.
  EXPECT_EQ(row->condition().toStdString(),
            "MatchStrings(Name, '*a') and Between(DateB, EncodeDate(1, 1, 1802), EncodeDate(1, 1, 1846))");
  // Puts a valid condition back before the picture is taken.
  row->setColumnText(1, ">1");

  QDir dir(QCoreApplication::applicationDirPath() + "/../screenshots");
  dir.mkpath(".");
  EXPECT_TRUE(window.grab().save(dir.absoluteFilePath("filter_row.png")));
}

}  // namespace
}  // namespace quor
