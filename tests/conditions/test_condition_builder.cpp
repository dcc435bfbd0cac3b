// SPDX-License-Identifier: MIT
// The condition builder edited by the keyboard alone: rules and groups three levels deep,
// the text it writes, the rows it counts and the filter it sets; a condition typed by hand
// shows as the tree, with what has no shape kept as an expression rule.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTest>
#include <memory>

#include "conditions/condition_builder.h"
#include "db/dataset.h"
#include "engine/quor.h"
#include "models/filter_proxy_model.h"

namespace quor {
namespace {

std::unique_ptr<QStandardItemModel> Planets() {
  auto model = std::make_unique<QStandardItemModel>(0, 2);
  model->setHorizontalHeaderLabels({"Name", "Planet"});
  const std::pair<const char*, int> rows[] = {{"Ceres", 1}, {"Cex", 3}, {"Celia", 9}, {"Juno", 8}};
  for (const auto& [name, planet] : rows) {
    auto* nameItem = new QStandardItem;
    nameItem->setData(QString(name), Qt::EditRole);
    auto* planetItem = new QStandardItem;
    planetItem->setData(planet, Qt::EditRole);
    model->appendRow({nameItem, planetItem});
  }
  return model;
}

// A key pressed on whatever has the focus, as a user would press it.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, key, modifiers);
}

void Type(const char* text) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClicks(focused, text);
}

TEST(ConditionBuilder, BuildsAThreeLevelConditionByKeyboardAlone) {
  auto model = Planets();
  FilterProxyModel filter;
  filter.setSourceModel(model.get());
  ConditionBuilder builder;
  builder.setFilterModel(&filter);
  builder.show();
  QApplication::setActiveWindow(&builder);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&builder));
  ASSERT_TRUE(qobject_cast<QComboBox*>(QApplication::focusWidget()));  // the root's "all of"

  Press(Qt::Key_R, Qt::ControlModifier);  // a rule: Name equals ''
  Press(Qt::Key_Tab);                     // to its operator
  Type("s");                              // starts with
  Press(Qt::Key_Tab);
  Type("Ce");
  EXPECT_EQ(builder.condition().toStdString(), "Copy(Name, 1, Length('Ce')) = 'Ce'");

  Press(Qt::Key_G, Qt::ControlModifier);  // a group after the rule
  Press(Qt::Key_Down);                    // any of
  Press(Qt::Key_R, Qt::ControlModifier);  // a rule inside it
  Type("P");                              // Planet
  Press(Qt::Key_Tab);
  for (int i = 0; i < 4; ++i) Press(Qt::Key_Down);  // is greater than
  Press(Qt::Key_Tab);                     // past "the value" or a field
  Press(Qt::Key_Tab);
  Type("5");
  Press(Qt::Key_G, Qt::ControlModifier);  // a group after it, the third level
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);                    // none of
  Press(Qt::Key_R, Qt::ControlModifier);
  Press(Qt::Key_Tab);
  Type("c");                              // contains
  Press(Qt::Key_Tab);
  Type("x");

  EXPECT_EQ(builder.condition().toStdString(),
            "Copy(Name, 1, Length('Ce')) = 'Ce' and (Planet > 5 or not (Contain('x', Name)))");
  EXPECT_EQ(builder.matchingRows(), 2);  // Ceres and Celia
  Press(Qt::Key_Return, Qt::ControlModifier);  // applies
  EXPECT_EQ(filter.condition().toStdString(), builder.condition().toStdString());
  EXPECT_EQ(filter.rowCount(), 2);
  EXPECT_TRUE(builder.isAncestorOf(QApplication::focusWidget()));  // still on the rule

  // Ctrl+Delete removes the focused rule, the focus going to its group; Alt+Up moves that
  // group before its sibling; Ctrl+Delete removes the group.
  Press(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(builder.condition().toStdString(), "Copy(Name, 1, Length('Ce')) = 'Ce' and (Planet > 5 or True)");
  Press(Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(builder.condition().toStdString(), "Copy(Name, 1, Length('Ce')) = 'Ce' and (True or Planet > 5)");
  Press(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(builder.condition().toStdString(), "Copy(Name, 1, Length('Ce')) = 'Ce' and Planet > 5");
}

TEST(ConditionBuilder, ShowsAConditionTheFilterTakesFromElsewhere) {
  auto model = Planets();
  FilterProxyModel filter;
  filter.setSourceModel(model.get());
  filter.setCondition("Planet<5");
  ConditionBuilder builder;
  builder.setFilterModel(&filter);
  EXPECT_EQ(builder.condition().toStdString(), "Planet < 5");
  filter.setCondition("Name='Juno' or Planet>8");
  EXPECT_EQ(builder.condition().toStdString(), "Name = 'Juno' or Planet > 8");
  EXPECT_EQ(builder.matchingRows(), 2);
}

TEST(ConditionBuilder, ReadsATypedConditionAndKeepsWhatHasNoShape) {
  auto model = Planets();
  ConditionBuilder builder;
  builder.setModel(model.get());
  builder.setCondition("(Planet>2)and WordCount( Name )>0");
  EXPECT_EQ(builder.condition().toStdString(), "Planet > 2 and WordCount( Name )>0");
  EXPECT_EQ(builder.matchingRows(), 3);
  // A count of errors past what the box holds is kept as typed until it is edited.
  builder.setCondition("PosWithError('e', Name, 1e20)");
  EXPECT_EQ(builder.condition().toStdString(), "PosWithError('e', Name, 1e+20)");
  builder.setCondition("Planet >");  // no condition at all: kept whole
  EXPECT_EQ(builder.condition().toStdString(), "(Planet >)");
  EXPECT_EQ(builder.matchingRows(), -1);
}

TEST(ConditionBuilder, ACountThatRunsOutOfTimeShowsAnEllipsis) {
  // Far more work than the one millisecond the count may take, on any machine.
  QStandardItemModel model(20000, 1);
  model.setHorizontalHeaderLabels({"Note"});
  const QString note = QString("abcdefghij").repeated(20);
  for (int row = 0; row < model.rowCount(); ++row) model.setData(model.index(row, 0), note);
  ConditionBuilder builder;
  builder.setModel(&model);
  builder.setCountTimeLimit(1);
  builder.setCondition("PosWithError('zzzzzzzzzzzzzzzzzzzz', Note, 2)");
  EXPECT_EQ(builder.matchingRows(), -1);
  const auto* label = builder.findChild<QLabel*>("matchingRows");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();

  // With the time it needs, the count is exact.
  builder.setCountTimeLimit(600000);
  builder.setCondition("PosWithError('abcdefghij', Note, 0)");
  EXPECT_EQ(builder.matchingRows(), 20000);
  EXPECT_EQ(label->text().toStdString(), "Matching rows: 20000");
}

TEST(ConditionBuilder, BoundToAComponentCountsAndSetsItsExpression) {
  TDataSet data;
  data.AddField("Planet", TFieldType::ftInteger);
  data.AddField("Name", TFieldType::ftString, 20);
  data.AddField("Date", TFieldType::ftInteger);  // named like the function
  data.Open();
  data.AppendRecord({Variant::FromInteger(1), Variant::FromText("Ceres"), Variant::FromInteger(1)});
  data.AppendRecord({Variant::FromInteger(2), Variant::FromText("Pallas"), Variant::FromInteger(5)});
  data.AppendRecord({Variant::FromInteger(3), Variant::FromText("Juno"), Variant::FromInteger(3)});
  TQuor quor;
  quor.SetDataSet(&data);
  quor.SetExpression("Planet>1");

  ConditionBuilder builder;
  builder.setQuor(&quor);
  EXPECT_EQ(builder.condition().toStdString(), "Planet > 1");
  EXPECT_EQ(builder.matchingRows(), 2);
  builder.setCondition("Planet = T.Date or Name = 'Pallas'");
  EXPECT_EQ(builder.condition().toStdString(), "Planet = T.Date or Name = 'Pallas'");
  EXPECT_EQ(builder.matchingRows(), 3);
  EXPECT_EQ(quor.Expression(), "Planet>1");  // counting leaves the component as it was
  builder.apply();
  EXPECT_EQ(quor.Expression(), "Planet = T.Date or Name = 'Pallas'");
  EXPECT_EQ(quor.CountRecords(), 3);
}

}  // namespace
}  // namespace quor
